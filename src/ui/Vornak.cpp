// SPDX-License-Identifier: MIT
#include "ui/Vornak.h"

#include "commands/Caption.h"
#include "commands/GenerateCommand.h"
#include "commands/PassLenCap.h"
#include "commands/RunGuarded.h"
#include "commands/SaveCommand.h"
#include "commands/StrengthTips.h"
#include "digest/Md5Hex.h"
#include "generator/PassTypes.h"
#include "platform/ProgramVersion.h"
#include "ui/BatchProgressDialog.h"
#include "ui/FieldTextBound.h"
#include "ui/OutputBox.h"
#include "ui/QtMessageBoxes.h"
#include "ui/SaveFileDialog.h"
#include "ui/VornakIcon.h"
#include "ui/VornakLayout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Gui {
namespace {

constexpr int PassLenMaxLength = 3;
// Told when a paste, a drop or a key would make txtPassword or Amount_Pass longer than
// LongestFieldText; %1 is that bound.
constexpr const char* TextTooLongText = QT_TRANSLATE_NOOP(
    "Gui::Vornak", "The text is too long: this field holds at most %1 characters. The field was left as it was.");

// A caption in the user's language; a text box's initial text is data and stays as designed.
QString ShownCaption(const ControlDesign& design)
{
    if (!design.caption)
        return QString();
    if (design.kind == ControlKind::TextBox || design.kind == ControlKind::OutputBox)
        return QString::fromLatin1(design.caption);
    return Vornak::tr(design.caption);
}

QWidget* MakeControl(const ControlDesign& design, QWidget* container)
{
    const QString caption = ShownCaption(design);
    switch (design.kind) {
    case ControlKind::Frame:
        return new QGroupBox(caption, container);
    case ControlKind::DropDownList: {
        auto* combo = new QComboBox(container);
        combo->setEditable(false);
        return combo;
    }
    case ControlKind::Label:
        return new QLabel(caption, container);
    case ControlKind::TextBox:
        return new QLineEdit(caption, container);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, container);
    case ControlKind::OutputBox: {
        auto* box = new OutputBox(container);
        box->SetText(caption);
        return box;
    }
    case ControlKind::Button:
        return new QPushButton(caption, container);
    }
    throw std::logic_error("MakeControl: unknown control kind");
}

// The design was drawn for a smaller window font than most desktops use today. Keep the
// platform's family and size unless a caption would then not fit its place; then shrink
// the size in small steps, down to a floor that stays legible.
constexpr double FontStepPoints = 0.25;
constexpr double SmallestFontPoints = 6.5;

bool CaptionsFit(const std::map<std::string, QWidget*>& made)
{
    for (const ControlDesign& design : VornakControls) {
        if (design.kind != ControlKind::Label && design.kind != ControlKind::CheckBox
            && design.kind != ControlKind::Button)
            continue;
        // A label that sizes itself may grow up to the field it names.
        const int room = design.autoSize && design.buddy
            ? TwipsToPixels(VornakControlNamed(design.buddy).left - design.left)
            : TwipsToPixels(design.width);
        if (made.at(design.name)->sizeHint().width() > room)
            return false;
    }
    return true;
}

void FitWindowFont(QWidget& window, const std::map<std::string, QWidget*>& made)
{
    QFont font = window.font();
    double points = font.pointSizeF();
    while (!CaptionsFit(made) && points - FontStepPoints >= SmallestFontPoints) {
        points -= FontStepPoints;
        font.setPointSizeF(points);
        window.setFont(font);
    }
}

} // namespace

Vornak::Vornak(const VornakDialogs& dialogs, WindowIcon icon)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , ownBoxes_(dialogs.boxes ? nullptr : std::make_unique<QtMessageBoxes>(this))
    , ownChooser_(dialogs.chooser ? nullptr : std::make_unique<SaveFileDialog>(this, dialogs.nativeFileDialog))
    , boxes_(dialogs.boxes ? *dialogs.boxes : *ownBoxes_)
    , chooser_(dialogs.chooser ? *dialogs.chooser : *ownChooser_)
    , makePassword_(Commands::SystemPasswordMaker())
    , progressShowAfter_(BatchProgressShowAfter)
{
    setObjectName(QString::fromLatin1(WindowName));
    setWindowTitle(tr(DesignCaption));
    // The application's icon when the program has set it, so that it is built once per run.
    if (icon == WindowIcon::SetNow)
        setWindowIcon(QGuiApplication::windowIcon().isNull() ? VornakIcon() : QGuiApplication::windowIcon());
    // Fixed: every control has a fixed place and size, so a larger window would only add
    // empty space around them.
    setFixedSize(TwipsToPixels(ClientWidthTwips), TwipsToPixels(ClientHeightTwips));
    BuildControls();
    StartUp();

    // Connected after start-up, which therefore runs neither field reaction.
    connect(generateButton_, &QPushButton::clicked, this, [this] { RunGuarded(&Vornak::OnGenerateClicked); });
    connect(exitButton_, &QPushButton::clicked, this, [this] { RunGuarded(&Vornak::OnExitClicked); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { RunGuarded(&Vornak::OnSaveClicked); });
    connect(lengthField_, &QLineEdit::textChanged, this, [this] { RunGuarded(&Vornak::OnPassLenChanged); });
    // Every change of txtPassword but a refused one, which leaves the text as it was.
    connect(passwordBound_, &FieldTextBound::Accepted, this, [this] { RunGuarded(&Vornak::OnPasswordChanged); });
    for (FieldTextBound* bound : {passwordBound_, amountBound_})
        connect(bound, &FieldTextBound::Refused, this, [this] { RunGuarded(&Vornak::TellTextTooLong); });
    // After the cap, which may rewrite the length first.
    connect(lengthField_, &QLineEdit::textChanged, this, [this] { RunGuarded(&Vornak::ShowStrength); });
    connect(typeList_, &QComboBox::currentIndexChanged, this, [this] { RunGuarded(&Vornak::ShowStrength); });
    ShowStrength();
}

Vornak::~Vornak() = default;

void Vornak::UsePasswordMaker(Commands::PasswordMaker makePassword) { makePassword_ = std::move(makePassword); }

void Vornak::UseProgressShowDelay(std::optional<std::chrono::milliseconds> showAfter)
{
    progressShowAfter_ = showAfter;
}

void Vornak::RunGuarded(void (Vornak::*handler)())
{
    Commands::RunGuarded(boxes_, [this, handler] { (this->*handler)(); });
}

void Vornak::BuildControls()
{
    std::map<std::string, QWidget*> made;
    const auto containerOf = [&](const ControlDesign& design) -> QWidget* {
        if (!design.container)
            return this;
        const auto found = made.find(design.container);
        if (found == made.end())
            throw std::logic_error("Vornak: a container must come before its controls");
        return found->second;
    };

    for (const ControlDesign& design : VornakControls) {
        QWidget* control = MakeControl(design, containerOf(design));
        control->setObjectName(QString::fromLatin1(design.name));
        control->setGeometry(DesignRect(design));
        if (design.accessibleName)
            control->setAccessibleName(tr(design.accessibleName));
        else if (design.caption)
            control->setAccessibleName(ShownCaption(design).trimmed());
        made[design.name] = control;
    }

    for (const ControlDesign& design : VornakControls)
        if (design.buddy)
            static_cast<QLabel*>(made.at(design.name))->setBuddy(made.at(design.buddy));

    FitWindowFont(*this, made);
    for (const ControlDesign& design : VornakControls)
        if (design.autoSize)
            made.at(design.name)->resize(made.at(design.name)->sizeHint());

    // The focus follows the tab indices; the frame and the labels take none.
    std::vector<const ControlDesign*> byTabIndex;
    for (const ControlDesign& design : VornakControls)
        if (design.kind != ControlKind::Frame && design.kind != ControlKind::Label)
            byTabIndex.push_back(&design);
    std::sort(byTabIndex.begin(), byTabIndex.end(),
              [](const ControlDesign* a, const ControlDesign* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 1; i < byTabIndex.size(); ++i)
        setTabOrder(made.at(byTabIndex[i - 1]->name), made.at(byTabIndex[i]->name));

    typeList_ = static_cast<QComboBox*>(made.at("Combo1"));
    lengthField_ = static_cast<QLineEdit*>(made.at("Pass_Len"));
    amountField_ = static_cast<QLineEdit*>(made.at("Amount_Pass"));
    digestOption_ = static_cast<QCheckBox*>(made.at("Check1"));
    passwordField_ = static_cast<QLineEdit*>(made.at("txtPassword"));
    hashField_ = static_cast<QLineEdit*>(made.at("txtHash"));
    outputBox_ = static_cast<OutputBox*>(made.at("Output"));
    generateButton_ = static_cast<QPushButton*>(made.at("Command1"));
    exitButton_ = static_cast<QPushButton*>(made.at("Command2"));
    saveButton_ = static_cast<QPushButton*>(made.at("Command3"));

    lengthField_->setMaxLength(PassLenMaxLength);
    // QLineEdit cuts a text at 32,767 characters unless told otherwise, silently: a pasted
    // text would be digested, or an amount read, in part. These take whole texts up to the
    // bound and refuse a longer one whole, with a message.
    passwordBound_ = new FieldTextBound(*passwordField_);
    amountBound_ = new FieldTextBound(*amountField_);
    // Enter or Return presses the focused button, as on Windows and GTK. Outside a dialog no
    // button is a default, so Enter in another field presses none.
    for (QPushButton* button : {generateButton_, exitButton_, saveButton_})
        button->setAutoDefault(true);
    hashField_->setReadOnly(true);
    digestOption_->setChecked(false);
    // Focus on the box when the window is first shown.
    outputBox_->setFocus(Qt::OtherFocusReason);
}

void Vornak::StartUp()
{
    setWindowTitle(Commands::BuildCaption(windowTitle(), Platform::ThisProgramVersion));
    Kernel::LoadPassTypes();
    const Kernel::PassType last = Kernel::PassTypeLast;
    // The catalogue keeps the English names; the list shows them in the user's language.
    for (int i = 0; i <= last; ++i)
        typeList_->addItem(QCoreApplication::translate(
            Kernel::PassTypeNamesContext, Kernel::PassTypeNames[static_cast<std::size_t>(i)].toUtf8().constData()));
    // Selected by the default entry's text, not its position, as the window always has: should
    // a translation give two types one name, the first of them is selected.
    typeList_->setCurrentIndex(
        typeList_->findText(typeList_->itemText(Kernel::PassTypeDefault), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void Vornak::OnGenerateClicked()
{
    const Commands::GenerateSettings settings{amountField_->text(),
                                              {static_cast<Kernel::PassType>(typeList_->currentIndex()),
                                               lengthField_->text(), digestOption_->checkState() != Qt::Unchecked}};
    // One batch at a time, as the process's random source takes one drawing thread at a
    // time. The window drops input while a batch runs, so only a click made by the program
    // itself could come here meanwhile.
    if (runningBatch_)
        return;
    BatchProgressDialog progress(this, progressShowAfter_);
    runningBatch_ = &progress;
    const auto running = qScopeGuard([this] { runningBatch_ = nullptr; });
    Commands::RunGenerateCommand(*outputBox_, settings,
                                 Commands::GenerateDependencies{boxes_, makePassword_, progress});
}

void Vornak::OnExitClicked() { Quit(); }

void Vornak::Quit()
{
    // A running batch stops and its thread ends before the Generate click returns. The
    // program holds no file open between commands, so nothing is left to close.
    if (runningBatch_)
        runningBatch_->Quit();
    QCoreApplication::exit(0);
}

void Vornak::OnSaveClicked() { Commands::SaveOutputToFile(chooser_, boxes_, outputBox_->Text()); }

void Vornak::OnPassLenChanged()
{
    const QString text = lengthField_->text();
    const QString capped = Commands::CapPassLen(text);
    // The write raises this once more, nested; that run finds "128" and writes nothing.
    if (capped != text)
        lengthField_->setText(capped);
}

void Vornak::TellTextTooLong() { boxes_.Warn(tr(DesignCaption), tr(TextTooLongText).arg(LongestFieldText)); }

void Vornak::OnPasswordChanged() { hashField_->setText(MD5_core::Md5Hex(passwordField_->text())); }

void Vornak::ShowStrength()
{
    const QString lengthText = lengthField_->text();
    for (int i = 0; i < typeList_->count(); ++i)
        typeList_->setItemData(i, Commands::StrengthTips::ForType(static_cast<Kernel::PassType>(i), lengthText),
                               Qt::ToolTipRole);
    const auto type = static_cast<Kernel::PassType>(typeList_->currentIndex());
    typeList_->setToolTip(Commands::StrengthTips::ForType(type, lengthText));
    lengthField_->setToolTip(Commands::StrengthTips::ForLength(type, lengthText));
}

void Vornak::closeEvent(QCloseEvent* event)
{
    event->accept();
    RunGuarded(&Vornak::Quit);
}

} // namespace Gui
