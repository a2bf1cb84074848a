/*
 * Runs the personal-message editor: a limited text field bound to a MessageEditModel, a live
 * sample of the message and a list of tags to insert at the caret. Each user edit is turned into
 * CR LF text and handed whole to the model, and then the sample is redrawn. The filling_ flag
 * keeps the initial load from counting as an edit. Accept stores the model's result and Ignore
 * stores the Ignore result; EditMessage runs the dialog on the stack and returns whichever was
 * stored.
 */
#include "report-builder/MessageEditorDialog.h"

#include "report-builder/DialogKeys.h"
#include "report-builder/ReportBuilderDialog.h"
#include "ui_MessageEditorDialog.h"

#include <QFocusEvent>
#include <QShortcut>

namespace quenta::reports {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The field's text as the message stores it: a line break typed with Enter is CR LF.
std::string StoredText(const QString& text) {
    QString stored = text;
    // QPlainTextEdit gives line breaks as LF; for example "a\nb" is stored as "a\r\nb".
    stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return stored.toStdString();
}

} // namespace

TfrmEditMessage::TfrmEditMessage(std::string message, std::string currencySymbol, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmEditMessage>()),
      model_(std::move(message), std::move(currencySymbol)) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Freezes the dialog at the size the form file laid it out with.
    setFixedSize(size());
    NoDefaultButton(*this);
    setProperty("helpSection", QStringLiteral("personal-message"));
    // The field counts a line break as two characters, as the model stores it, so both agree on
    // the limit.
    ui_->Memo1->setMaxStoredLength(static_cast<int>(MessageEditModel::kMaxLength));
    for (const std::string& tag : MessageEditModel::SortedTags()) {
        ui_->ListBox1->addItem(FromUtf8(tag));
    }

    // Connected before FormActivate runs, so the load's textChanged signals reach Memo1Change and
    // must be ignored there.
    connect(ui_->Memo1, &QPlainTextEdit::textChanged, this, &TfrmEditMessage::Memo1Change);
    connect(ui_->ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBox1Click(item->text()); });
    // From the keyboard: the caption's access key (Alt+T) reaches the list, which Tab skips;
    // Enter inserts the current tag.
    connect(ui_->ListBox1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ListBox1Click(item->text()); });
    ui_->ListBox1->installEventFilter(this);
    connect(ui_->BtnAccept, &QPushButton::clicked, this, &TfrmEditMessage::BtnAcceptClick);
    connect(ui_->BtnIgnore, &QPushButton::clicked, this, &TfrmEditMessage::BtnIgnoreClick);
    connect(ui_->BitBtn1, &QPushButton::clicked, this,
            [] { OpenBuilderHelp(QStringLiteral("personal-message")); });
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this,
            [] { OpenBuilderHelp(QStringLiteral("personal-message")); });
    FormActivate();
}

TfrmEditMessage::~TfrmEditMessage() = default;

// The message without its CR LF pairs, the caret at its start; filling it is not an edit.
void TfrmEditMessage::FormActivate() {
    filling_ = true;
    ui_->Memo1->clear();
    ui_->Memo1->setPlainText(FromUtf8(model_.text()));
    filling_ = false;
    QTextCursor cursor = ui_->Memo1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    ui_->Memo1->setTextCursor(cursor);
    // The loaded text is marked unmodified so the document does not report it as a change.
    ui_->Memo1->document()->setModified(false);
    RefreshSample();
}

void TfrmEditMessage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the memo only on the first show, not on later reshows.
    if (!activated_) {
        activated_ = true;
        ui_->Memo1->setFocus(Qt::OtherFocusReason);
    }
}

// Reached by its access key, the list shows its first tag as the current one.
bool TfrmEditMessage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->ListBox1 && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ShortcutFocusReason &&
        !ui_->ListBox1->currentItem()) {
        // Only when no item is current yet, so a later visit keeps the user's place in the list.
        ui_->ListBox1->setCurrentRow(0);
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEditMessage::RefreshSample() {
    ui_->Memo2->clear();
    ui_->Memo2->setPlainText(FromUtf8(model_.sample()));
}

void TfrmEditMessage::Memo1Change() {
    if (filling_) {
        return;
    }
    // The model receives the whole text each time, not just the change.
    model_.TextEdited(StoredText(ui_->Memo1->toPlainText()));
    RefreshSample();
    ui_->Memo1->setFocus(Qt::OtherFocusReason);
}

void TfrmEditMessage::ListBox1Click(const QString& tag) {
    // insertLimited trims a tag that does not fully fit and beeps; a tag with no room at all
    // inserts nothing.
    ui_->Memo1->insertLimited(tag);
    ui_->Memo1->setFocus(Qt::OtherFocusReason);
}

void TfrmEditMessage::BtnAcceptClick() {
    result_ = model_.Accept();
    accept();
}

void TfrmEditMessage::BtnIgnoreClick() {
    result_ = MessageEditModel::Ignore();
    reject();
}

MessageEditResult EditMessage(QWidget* parent, const std::string& message,
                              const std::string& currencySymbol) {
    TfrmEditMessage dialog(message, currencySymbol, parent);
    dialog.exec();
    // If the dialog closes through neither button, for example with Escape, result_ still holds
    // the value it was constructed with.
    return dialog.result();
}

} // namespace quenta::reports
