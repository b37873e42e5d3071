# SPDX-License-Identifier: MIT
# The tests of the Linux suite that the Windows build leaves out, each with its reason and
# where its promise is checked on Windows instead. Everything else runs under Wine.
set(VORNAK_NOT_ON_WINDOWS
  # The fonts' configuration read ahead through fontconfig, which Windows neither has nor needs:
  # its fonts come from its own font system.
  tst_font_configuration_ahead
  # Reads back core-size limits, prctl and SIGXFSZ, none of which Windows has; the Windows
  # settings are read back by tst_process_hardening_windows.
  tst_process_hardening
  # Checks POSIX modes, owners, umask, the open-folder walk with openat and renameat against
  # folders swapped meanwhile, and the temporary files that signals remove; the Windows
  # replacement is checked by tst_save_windows.
  tst_replace_file
  # The link rules of the POSIX replacement (symbolic and hard links, sticky folders, other
  # users' files), through symlink, link and chown; Windows' replacement has none of them.
  tst_replacement_rules
  # Saves onto FIFOs, devices, symbolic links, sticky folders and past `ulimit -f`, all
  # through POSIX calls; the save command's Windows cases are in tst_save_windows.
  tst_save_command
  # Makes a folder read-only by its permission bits and asks geteuid for root's exemption;
  # on Windows a folder's access rights are asked by creating a file, checked by
  # tst_first_save_folder_windows.
  tst_first_save_folder
  # A batch under prlimit and seccomp limits in a forked child: Linux only.
  tst_batch_under_limits
  # Searches every writable anonymous mapping of the process, read from /proc/self/maps, for
  # copies of the passwords; Windows has no such list (VirtualQuery would be its own test).
  tst_batch_leaves_no_copies
  # Starts the window where iconv has no converter, by an LD_PRELOAD stand-in; Windows'
  # converter is the system's own WideCharToMultiByte, always there.
  tst_window_without_code_page
)
# Not built at all (their CMake files leave them out on Windows):
# - tests/program: the real programs started without a random source or code pages by
#   LD_PRELOAD stand-ins, exec'd from vornak and on an X display: ELF and X11 only;
# - tests/translations: tst_translation_files runs the build machine's lupdate over the
#   sources, a check of the tree rather than of the program, the same on every build;
# - tst_password_hash and tst_import_formats: checked against libxcrypt, chpasswd and
#   htpasswd, none of which the Windows build has (it refuses the crypt formats instead);
# - cli_bash_completion and cli_man_page_options: the Linux package's completion file and
#   manual page;
# - tst_output_box_atspi and tst_secret_clipboard: AT-SPI and the X clipboard.
# Left out of their programs by #ifdef, since they do not compile for Windows:
# - tst_cli_process: interruptLeavesNoFile (kill and SIGINT), closedPipeEndsQuietly (bash
#   inside the test) and the three runs under limits (fork, prlimit, seccomp); the console
#   program goes through real pipes in windows_cli_pipes, and Ctrl+C reaches the interrupt
#   watch in tst_interrupt_watch_windows;
# - tst_line_index: longTextScannedWithoutThreads (seccomp in a child).

# The windows open on Windows' own platform plugin, with Windows' fonts and style, as a user
# sees them: under Wine that needs an X display, which `make windows-test` starts (Xvfb).
# Qt's offscreen plugin would lay them out with FreeType and no system fonts instead.
set(VORNAK_TEST_PLATFORM windows)
# Those windows all open on the one virtual display: the tests that show them run one at a
# time, so that none takes the keyboard focus from another's window.
set(VORNAK_TESTS_ON_THE_DISPLAY tst_output_box tst_line_index tst_line_geometry tst_output_selection
    tst_wipe_unshared_text tst_vornak_window tst_save_dialog tst_translations tst_no_settings_file
    tst_secret_clipboard_windows tst_after_first_frame)

# Run without some of their functions (windows/RunTestWithout.cmake), each named with its reason.
# system_page_follows_lc_all_first sets the C library's locale variables, which Windows does
# not read; the system's page (GetACP) is checked by tst_ansi_code_page_windows.
set(VORNAK_TEST_FUNCTIONS_NOT_ON_WINDOWS_tst_ansi_code_page system_page_follows_lc_all_first)
# readerGetsTheTextLineForLine reads the documents back with unrtf, a Linux program.
set(VORNAK_TEST_FUNCTIONS_NOT_ON_WINDOWS_tst_save_rtf readerGetsTheTextLineForLine)
# unreadableNamesSayWhy expects the C library's strerror text, where Windows gives its own
# ("File not found."); outputFileIsTheSaveCommandFile reads the new file's POSIX mode (0600),
# where on Windows the file's access rights are read by tst_save_windows.
set(VORNAK_TEST_FUNCTIONS_NOT_ON_WINDOWS_tst_command_line unreadableNamesSayWhy outputFileIsTheSaveCommandFile)
# replacingAFileAsksFirst answers the overwrite question of Qt's own file dialog, whose Yes
# under Wine does not accept the dialog; a Windows user gets the system's file dialog instead.
set(VORNAK_TEST_FUNCTIONS_NOT_ON_WINDOWS_tst_save_dialog replacingAFileAsksFirst)
