# SPDX-License-Identifier: MIT
# Compresses INPUT into OUTPUT as `gzip -9 -n` does, byte for byte: the best compression, and
# neither the file's name nor a time in the header, as Debian wants its documents. CMake writes
# no time into a gzip header while SOURCE_DATE_EPOCH is set, so it is set here.
# Run as: cmake -DINPUT=<file> -DOUTPUT=<file>.gz -DSOURCE_DATE_EPOCH=<seconds> -P GzipFile.cmake
cmake_minimum_required(VERSION 3.22)
set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
file(ARCHIVE_CREATE OUTPUT ${OUTPUT} PATHS ${INPUT} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
