/*
 * Builds the Vede Rav window as a row of read-only word columns above a composition line and two
 * buttons, and passes what the user does to the attached EasyInput. A mouse release in column k
 * sends k and the caret, the buttons send Talk and Oops, edits send the line's text, and a
 * released Enter sends EnterReleased. Every one of these is dropped until Attach sets the pad. The
 * pad sends text back through ShowNouns and ShowComposition. Every size is fixed once, at
 * construction, from the tallest column and the widest words.
 */
#include "qt/vederav/QtVedeRav.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

#include "qt/common/QtCommon.h"

namespace zerelda {

namespace {

constexpr double kColumnFontPoints = 9;
constexpr int kNounColumnWidth = 130;
// Room beside the longest word: the box's frame and margins.
constexpr int kColumnPadding = 14;
constexpr int kDocumentMargin = 2;

QFont ColumnFont() {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kColumnFontPoints);
  return font;
}

// Gives the largest advance in pixels of any word, or 0 for an empty span.
int WidestWord(const QFontMetrics& metrics, std::span<const TextView> words) {
  int widest = 0;
  for (TextView word : words) widest = std::max(widest, metrics.horizontalAdvance(ToQString(word)));
  return widest;
}

// The word count of the longest column sets the shared height of every column.
std::size_t TallestColumn() {
  std::size_t tallest = 0;
  for (const PadColumn& column : PadColumns()) tallest = std::max(tallest, column.words.size());
  return tallest;
}

}  // namespace

WordColumn::WordColumn(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setContextMenuPolicy(Qt::NoContextMenu);
  setFont(ColumnFont());
  document()->setDocumentMargin(kDocumentMargin);
}

void WordColumn::SetColumnText(TextView text) {
  QString shown = ToQString(text);
  // CR LF becomes one line break, so each line is one block, which CaretInColumnText depends on.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(shown);
}

// Each line above the caret's ends in one character in the box and in two
// in the column's text.
std::size_t WordColumn::CaretInColumnText() const {
  const QTextCursor cursor = textCursor();
  // Example: the words "ab" and "cd" show as "ab\ncd". A caret at the start of "cd" has position 3
  // and block 1, giving 4, which is the offset of "cd" in "ab\r\ncd".
  return static_cast<std::size_t>(cursor.position() + cursor.blockNumber());
}

void WordColumn::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  // The base handler runs first, so the caret has already moved to the click point. Without a
  // handler the release only moves the caret.
  if (released) released(CaretInColumnText());
}

QtVedeRav::QtVedeRav()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(ToQString(kVedeRavCaption));
  setWindowIcon(ZereldaIcon());
  auto* layout = new QVBoxLayout(this);
  auto* columnRow = new QHBoxLayout;
  columnRow->setSpacing(2);
  layout->addLayout(columnRow);

  const QFontMetrics metrics(ColumnFont());
  // One height for all the columns fits the tallest without scrolling: its lines, the document
  // margin at the top and the bottom, and 8 pixels more.
  const int height = static_cast<int>(TallestColumn()) * metrics.lineSpacing() + 2 * kDocumentMargin + 8;
  for (std::size_t k = 0; k < kPadColumnCount; ++k) {
    auto* column = new WordColumn(this);
    const std::span<const TextView> words = PadColumns()[k].words;
    column->SetColumnText(ColumnText(words));
    // The noun column has a fixed width and keeps the default scroll bars, since ShowNouns
    // replaces its words after sizing. The other columns are exactly as wide as their widest word
    // plus padding.
    if (k == kNounColumn) {
      column->setFixedSize(kNounColumnWidth, height);
    } else {
      column->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      column->setFixedSize(WidestWord(metrics, words) + kColumnPadding, height);
    }
    // k is captured by value, so each column reports its own index.
    column->released = [this, k](std::size_t caret) {
      if (pad_) pad_->PickWord(k, caret);
    };
    columnRow->addWidget(column);
    columns_[k] = column;
  }

  auto* lineRow = new QHBoxLayout;
  composition_ = new QLineEdit(this);
  // The filter lets eventFilter see the line's key releases.
  composition_->installEventFilter(this);
  talk_ = new QPushButton(ToQString(kTalkCaption), this);
  oops_ = new QPushButton(ToQString(kOopsCaption), this);
  for (QPushButton* button : {talk_, oops_}) {
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setAutoDefault(false);
  }
  lineRow->addWidget(composition_, 1);
  lineRow->addWidget(talk_);
  lineRow->addWidget(oops_);
  layout->addLayout(lineRow);

  connect(talk_, &QPushButton::clicked, this, [this] {
    if (pad_) pad_->Talk();
  });
  connect(oops_, &QPushButton::clicked, this, [this] {
    if (pad_) pad_->Oops();
  });
  connect(composition_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (pad_) pad_->CompositionEdited(FromQString(text));
  });
  // The window's size is fixed at what the layout asks for.
  setFixedSize(sizeHint());
}

bool QtVedeRav::eventFilter(QObject* watched, QEvent* event) {
  if (watched == composition_ && event->type() == QEvent::KeyRelease && pad_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Auto-repeat is ignored, so holding Enter reports one release.
    if (enter && !key->isAutoRepeat()) pad_->EnterReleased();
  }
  // The event still goes on to the line edit.
  return QWidget::eventFilter(watched, event);
}

void QtVedeRav::Show() {
  // The window is centred only while hidden, so a shown window keeps its place when Show is called
  // again.
  if (!isVisible()) CentreOnScreen(*this);
  show();
  raise();
  activateWindow();
}

void QtVedeRav::Hide() { hide(); }

bool QtVedeRav::IsVisible() { return isVisible(); }

void QtVedeRav::ShowNouns(TextView nouns) { columns_[kNounColumn]->SetColumnText(nouns); }

void QtVedeRav::ShowComposition(TextView line) {
  composition_->setText(ToQString(line));
  // The cursor goes to the end without selecting, so typing continues after the text.
  composition_->end(false);
}

}  // namespace zerelda
