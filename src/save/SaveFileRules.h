// SPDX-License-Identifier: MIT
// What a confirmed save choice means: the dialog's filters, and per filter the extension
// that is added and the kind of file that is written.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace Save {

// The dialog's filters as descriptions and patterns, every part separated by "|". The
// descriptions are marked for translation in SaveFileFilterContext; the patterns are not.
inline constexpr const char* SaveFileFilterContext = "Save::SaveFileRules";
inline constexpr const char* SaveFileFilter
    = QT_TRANSLATE_NOOP("Save::SaveFileRules", "Text files (*.txt)") "|*.txt|" QT_TRANSLATE_NOOP(
        "Save::SaveFileRules", "Richtext files (*.rtf)") "|*.rtf|" QT_TRANSLATE_NOOP("Save::SaveFileRules",
                                                                                     "All files (*.*)") "|*.*";

enum class SaveFormat { PlainText, Rtf };

struct SaveFilterRule {
    int filterIndex;       // the filter's position in SaveFileFilter, counted from 1
    const char* extension; // appended unless the path already contains it; nullptr: none
    SaveFormat format;
};

inline constexpr SaveFilterRule SaveFilterRules[] = {
    {1, ".txt", SaveFormat::PlainText},
    {2, ".rtf", SaveFormat::Rtf},
    {3, nullptr, SaveFormat::PlainText},
};

// SaveFileFilter as the file dialog's name filters, one "Description (patterns)" per filter,
// in order. Throws std::logic_error when the text does not pair descriptions with patterns.
// The descriptions stand as given; see TranslatedFilterDescriptions.
QStringList SaveFileFilters(const QString& filterText = QString::fromLatin1(SaveFileFilter));

// The filter text with each description translated in SaveFileFilterContext and each pattern
// kept, so the filters keep their positions and what they match.
QString TranslatedFilterDescriptions(const QString& filterText = QString::fromLatin1(SaveFileFilter));

// The path unchanged when the extension occurs anywhere in it (exact, case-sensitive),
// otherwise the path followed by the extension. Only its presence counts, not its place, as
// in every save so far: "list.txt.old" and a file in a folder "backup.txt" keep their names.
QString AddExtensionIfAbsent(const QString& path, const QString& extension);

struct SaveTarget {
    QString path; // with the filter's extension rule applied
    SaveFormat format;
};

// Where and how the choice is written; nothing for a filter index without a rule.
std::optional<SaveTarget> SaveTargetFor(const QString& chosenPath, int filterIndex);

// How a path named without a dialog is written: RTF when its file name ends in an RTF rule's
// extension (compared exactly, case-sensitive, as AddExtensionIfAbsent compares), plain text
// otherwise, so "my.rtf.d/pw.txt" is text; and the path as given, since no filter was
// chosen whose extension could be added.
SaveTarget SaveTargetForPath(const QString& path);
// The same rule for a path's exact bytes (see NativePath).
SaveFormat SaveFormatForName(QByteArrayView path);

// The name that stands for standard output instead of a file, as command-line tools take it.
inline constexpr char StandardOutputName[] = "-";

} // namespace Save
