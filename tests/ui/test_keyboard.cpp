// Both windows from the keyboard: Enter on a focused button, Tab into a group of radio buttons,
// the date picker as one stop, and the hours refusing what Windows-1250 cannot hold; and two
// things the user sees: a minimised folder window brought back, a bar that stands still.
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "settings/short_date_format.h"
#include "ui/box_answerer.h"
#include "ui/folder_window.h"
#include "ui/main_window.h"
#include "ui/program_fixture.h"
#include "ui/ui_test_main.h"

using logwer::testing::TBoxAnswerer;
using logwer::testing::TProgramFixture;
using logwer::testing::TTempFolder;

namespace {

// Makes the window the active one, so that the keys go where the focus is.
void Activate(QWidget& window) {
  window.show();
  window.activateWindow();
  // By default a failed QVERIFY returns from this helper only, so the calling test goes on,
  // already marked as failed.
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Gives an empty name when nothing has the focus, so a comparison fails with a readable message
// instead of following a null pointer.
QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus == nullptr ? QString() : focus->objectName();
}

// Gives the named control the focus and presses the keys, each with its modifiers.
void Press(QWidget& window, const char* control, const std::vector<QKeyCombination>& keys) {
  auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control));
  QVERIFY2(widget != nullptr, control);
  // The focus moves even when the list of keys is empty, and some tests call Press that way just
  // to enter or leave a control.
  widget->setFocus(Qt::OtherFocusReason);
  for (const QKeyCombination& key : keys) {
    // The focus widget is asked for again at each key, because a Tab among the keys moves the
    // focus and the next key has to go to the control it landed on.
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
  }
}

QDateEdit* Picker(TProgramFixture& program) {
  return program.Find<QDateEdit>(program.Form1(), "DateTimePicker1");
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once for each row
// of the slot with the same name and "_data". Every test builds its own program, so no focus,
// selection or date is carried from one row to the next.
class TestKeyboard : public QObject {
  Q_OBJECT

 private slots:
  void EnterPressesTheFocusedButton_data();
  void EnterPressesTheFocusedButton();
  void TabIntoARadioGroupLandsOnItsSelectedButton_data();
  void TabIntoARadioGroupLandsOnItsSelectedButton();
  void SpaceAfterTabChangesNoKind();
  void DatePickerIsOneTabStop();
  void ArrowsWalkTheDatesParts_data();
  void ArrowsWalkTheDatesParts();
  void TypedDateIsTheDateHeldAndShown_data();
  void TypedDateIsTheDateHeldAndShown();
  void PastingOrDeletingInThePickerWritesNothing();
  void HoursRefuseWhatWindows1250Lacks();
  void WybierzBringsAMinimisedFolderWindowBack();
  void FailedRunOverAnEmptyListLeavesTheBarStill();
};

void TestKeyboard::EnterPressesTheFocusedButton_data() {
  QTest::addColumn<bool>("folderWindow");
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<QString>("folderField");
  // The "key" column is declared as int, and Qt Test checks each value against its column's type,
  // so the keys are held as ints here and cast back to Qt::Key in the test.
  const int enter = Qt::Key_Return;
  const int keypadEnter = Qt::Key_Enter;
  // A text in "boxes" is only the beginning of the box's text, which is why the long Info text can
  // be given by its first two words.
  QTest::newRow("Start") << false << "Button1" << enter
                         << QStringList{QStringLiteral("Brak katalogu źródłowego!")} << "";
  QTest::newRow("Info, by the keypad's Enter")
      << false << "Button2" << keypadEnter << QStringList{QStringLiteral("Program sprawdzający")}
      << "";
  // The folder window opens on the start folder, so Enter on this button without choosing anything
  // puts that folder into the main window's field.
  QTest::newRow("the folder window's Wybierz")
      << true << "Button1" << enter << QStringList() << "start";
  QTest::newRow("the folder window's Anuluj") << true << "Button2" << enter << QStringList() << "";
}

void TestKeyboard::EnterPressesTheFocusedButton() {
  QFETCH(bool, folderWindow);
  QFETCH(QString, button);
  QFETCH(int, key);
  QFETCH(QStringList, boxes);
  QFETCH(QString, folderField);
  TBoxAnswerer answerer;
  TProgramFixture program;
  QWidget& window = folderWindow ? static_cast<QWidget&>(program.Form2())
                                 : static_cast<QWidget&>(program.Form1());
  // The folder window is opened through the main window's button, as a user would, and only then
  // activated.
  if (folderWindow) {
    program.Click(program.Form1(), "Button4");
  }
  Activate(window);
  // The temporary Latin-1 copy of the name lives until the whole call ends, so the pointer stays
  // valid throughout Press.
  Press(window, button.toLatin1().constData(), {static_cast<Qt::Key>(key)});
  // The count is compared before the texts are indexed. It also makes a row with an empty list
  // demand that no box appeared.
  QCOMPARE(answerer.Texts().size(), boxes.size());
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    QVERIFY2(answerer.Texts()[i].startsWith(boxes[i]), qPrintable(answerer.Texts()[i]));
  }
  // The column only tells whether a path is expected: any text that is not empty is compared with
  // the real path of "start", so a row for another folder needs a change here too.
  QCOMPARE(program.FolderField(),
           folderField.isEmpty() ? QString() : QString::fromStdString(program.RealPath("start")));
  // Both of the window's buttons must close it, whether or not they hand over a folder.
  if (folderWindow) {
    QVERIFY(!program.Form2().isVisible());
  }
}

void TestKeyboard::TabIntoARadioGroupLandsOnItsSelectedButton_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<bool>("backwards");
  QTest::addColumn<QString>("selectFirst");  // clicked before, so that another button is selected
  QTest::addColumn<QString>("landsOn");
  // RadioButton1 to 3 form the sent group and 4 to 6 the received one. With nothing clicked first,
  // the selected buttons are 3 and 6.
  QTest::newRow("forward into the sent group") << "CheckBox12" << false << ""
                                               << "RadioButton3";
  QTest::newRow("on to the received group") << "RadioButton3" << false << ""
                                            << "RadioButton6";
  QTest::newRow("another selected button") << "CheckBox12" << false << "RadioButton2"
                                           << "RadioButton2";
  // Going backwards, the nearest button of the group would be RadioButton6; landing on 4 shows
  // that the selection decides and not the position.
  QTest::newRow("backwards into the received group") << "Button1" << true << "RadioButton4"
                                                     << "RadioButton4";
  QTest::newRow("backwards from the received group") << "RadioButton6" << true << ""
                                                     << "RadioButton3";
  QTest::newRow("out of the last group") << "RadioButton6" << false << ""
                                         << "Button1";
}

void TestKeyboard::TabIntoARadioGroupLandsOnItsSelectedButton() {
  QFETCH(QString, from);
  QFETCH(bool, backwards);
  QFETCH(QString, selectFirst);
  QFETCH(QString, landsOn);
  TProgramFixture program;
  Activate(program.Form1());
  // The click comes before Press, which then sets the starting focus, so it does not matter
  // whether the click moved the focus.
  if (!selectFirst.isEmpty()) {
    QTest::mouseClick(program.Find<QRadioButton>(program.Form1(), qPrintable(selectFirst)),
                      Qt::LeftButton);
  }
  // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so the backward step is sent
  // in that form.
  Press(program.Form1(), from.toLatin1().constData(),
        {backwards ? QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)
                   : QKeyCombination(Qt::Key_Tab)});
  QCOMPARE(FocusName(), landsOn);
}

// Tab then Space used to select "Cyfry", the first button, whatever was selected.
void TestKeyboard::SpaceAfterTabChangesNoKind() {
  TProgramFixture program;
  Activate(program.Form1());
  const logwer::TCheckCriteria before = program.Form1().Criteria();
  // The first Tab lands on RadioButton3 and the second on RadioButton6. Both are already selected,
  // so Space on them must leave the criteria equal to the copy taken before.
  Press(program.Form1(), "CheckBox12", {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Space});
  QCOMPARE(program.Form1().Criteria(), before);
}

// A plain QDateEdit uses Tab to go from year to month to day before it lets the focus out. Here
// one Tab must leave it in either direction, and the date must stay as it was.
void TestKeyboard::DatePickerIsOneTabStop() {
  TProgramFixture program;
  Activate(program.Form1());
  Press(program.Form1(), "DateTimePicker1", {Qt::Key_Tab});
  QCOMPARE(FocusName(), QStringLiteral("Edit2"));
  Press(program.Form1(), "DateTimePicker1", {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)});
  QCOMPARE(FocusName(), QStringLiteral("Button2"));
  QCOMPARE(Picker(program)->date(), QDate(2007, 10, 1));
}

void TestKeyboard::ArrowsWalkTheDatesParts_data() {
  QTest::addColumn<QList<int>>("keys");
  QTest::addColumn<QDate>("date");
  // The picker shows yyyy-mm-dd and starts on 2007-10-01 with the year chosen.
  QTest::newRow("up steps the year") << QList<int>{Qt::Key_Up} << QDate(2008, 10, 1);
  QTest::newRow("right, then up steps the month")
      << QList<int>{Qt::Key_Right, Qt::Key_Up} << QDate(2007, 11, 1);
  QTest::newRow("right twice, then up steps the day")
      << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Up} << QDate(2007, 10, 2);
  // The third Right finds no further part, so the day stays chosen and two Ups take it from 1 to
  // 3. Had the choice wrapped round to the year, the result would be 2009-10-01.
  QTest::newRow("right stops at the day")
      << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up}
      << QDate(2007, 10, 3);
  // Two Rights reach the day, Left returns to the month, and Down takes October to September.
  QTest::newRow("left goes back to the month")
      << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down} << QDate(2007, 9, 1);
}

void TestKeyboard::ArrowsWalkTheDatesParts() {
  QFETCH(QList<int>, keys);
  QFETCH(QDate, date);
  TProgramFixture program;
  Activate(program.Form1());
  std::vector<QKeyCombination> presses;
  for (int key : keys) {
    presses.emplace_back(static_cast<Qt::Key>(key));
  }
  Press(program.Form1(), "DateTimePicker1", presses);
  QCOMPARE(Picker(program)->date(), date);
}

void TestKeyboard::TypedDateIsTheDateHeldAndShown_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<char>("separator");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QDate>("date");
  // With two digits to a part, 01 is the month, 04 the day and 09 the year 2009, although the
  // pattern shows month and day without a leading zero.
  QTest::newRow("month first, the fallback") << "m/d/yy" << '/' << "010409" << QDate(2009, 1, 4);
  QTest::newRow("year first") << "yyyy-mm-dd" << '-' << "20090104" << QDate(2009, 1, 4);
  QTest::newRow("separators end a part") << "d/m/yy" << '.' << "4.1.09" << QDate(2009, 1, 4);
  // No day starts with 4 and has two digits, so 4 is complete at once; the same holds for 5 as a
  // month, and 2009 is left for the year.
  QTest::newRow("a digit that cannot begin two moves on")
      << "d/m/yyyy" << '.' << "452009" << QDate(2009, 5, 4);
  QTest::newRow("a day the month lacks is its last")
      << "dd/mm/yyyy" << '.' << "31022009" << QDate(2009, 2, 28);
  QTest::newRow("a leap day") << "yyyy-mm-dd" << '-' << "20080229" << QDate(2008, 2, 29);
  // The picker still holds 2007 while the day and month are typed, and that February has no 29th.
  // The typed 29 has to be remembered until 2008 arrives, or the result would be 28 February.
  QTest::newRow("the day typed comes back with the year that has it")
      << "dd/mm/yyyy" << '.' << "29022008" << QDate(2008, 2, 29);
  // The year part has room for four digits, so it is the last separator that ends it after 09 and
  // makes it 2009.
  QTest::newRow("two digits of a long year, then a separator")
      << "dd/mm/yyyy" << '/' << "04/01/09/" << QDate(2009, 1, 4);
  QTest::newRow("a two-digit year as the settings file reads it back")
      << "yy/mm/dd" << '-' << "950104" << QDate(1995, 1, 4);
  QTest::newRow("letters write nothing")
      << "yyyy-mm-dd" << '-' << "x2009a01b04" << QDate(2009, 1, 4);
}

void TestKeyboard::TypedDateIsTheDateHeldAndShown() {
  QFETCH(QString, pattern);
  QFETCH(char, separator);
  QFETCH(QString, typed);
  QFETCH(QDate, date);
  TTempFolder folder;
  folder.MakeFolder("start");
  logwer::TProgramEnvironment environment = TProgramFixture::Environment(folder);
  // The format has to be set before the fixture is built, since the program is constructed from
  // this environment.
  environment.Settings.DateFormat = {pattern.toStdString(), separator};
  TProgramFixture program(folder, environment);
  Activate(program.Form1());
  Press(program.Form1(), "DateTimePicker1", {});
  QTest::keyClicks(QApplication::focusWidget(), typed);
  QCOMPARE(Picker(program)->date(), date);
  // The expected text comes from the program's own formatter, so what the picker shows is held to
  // the same form for each pattern and separator.
  const std::string shown = logwer::FormatShortDate({date.year(), date.month(), date.day()},
                                                    environment.Settings.DateFormat);
  QCOMPARE(Picker(program)->text(), QString::fromStdString(shown));
  Press(program.Form1(), "Edit2", {});  // leaving it changes nothing
  QCOMPARE(Picker(program)->date(), date);
  QCOMPARE(program.Form1().Criteria().ContestDate,
           (logwer::TDate{date.year(), date.month(), date.day()}));
}

// Either would leave a half-written date, shown while another is held.
void TestKeyboard::PastingOrDeletingInThePickerWritesNothing() {
  TProgramFixture program;
  Activate(program.Form1());
  // The text is the beginning of a date in the picker's own format, so a paste that got through
  // would show up as another year.
  QApplication::clipboard()->setText(QStringLiteral("1999-1"));
  Press(program.Form1(), "DateTimePicker1",
        {QKeyCombination(Qt::ControlModifier, Qt::Key_V), Qt::Key_Backspace, Qt::Key_Delete,
         QKeyCombination(Qt::ControlModifier, Qt::Key_X)});
  QCOMPARE(Picker(program)->text(), QStringLiteral("2007-10-01"));
  QCOMPARE(Picker(program)->date(), QDate(2007, 10, 1));
}

void TestKeyboard::HoursRefuseWhatWindows1250Lacks() {
  TProgramFixture program;
  Activate(program.Form1());
  for (const char* name : {"Edit2", "Edit3"}) {
    auto* hour = program.Find<QLineEdit>(program.Form1(), name);
    hour->setFocus();
    // With the old hour selected, the first character typed replaces it, and the text compared
    // below holds just the typed characters.
    hour->selectAll();
    // Typed as a keyboard that has these letters sends them.
    for (const QChar typed : QStringLiteral("1żф日€5")) {
      // One QChar per event is enough, since each of these characters is a single UTF-16 unit. The
      // two that Windows-1250 lacks must vanish without stopping those after them.
      QTest::sendKeyEvent(QTest::Click, hour, Qt::Key_unknown, QString(typed), {});
    }
    QCOMPARE(hour->text(), QStringLiteral("1ż€5"));
  }
  // The criteria hold the hour as Windows-1250 bytes: BF is ż and 80 is €. The literal is split
  // because a hex escape would otherwise take the 5 as one more digit.
  QCOMPARE(program.Form1().Criteria().StartTime,
           "1\xBF\x80"
           "5");
}

void TestKeyboard::WybierzBringsAMinimisedFolderWindowBack() {
  TProgramFixture program;
  program.Click(program.Form1(), "Button4");
  program.Form2().showMinimized();
  QVERIFY(program.Form2().isMinimized());
  program.Click(program.Form1(), "Button4");
  // Qt counts a minimised window as visible, so this check alone would pass without the second
  // click doing anything; the next one tells the difference.
  QVERIFY(program.Form2().isVisible());
  QVERIFY(!program.Form2().isMinimized());
}

// Qt draws a bar whose range is 0 to 0 as a moving busy indicator, as if a run still went on.
void TestKeyboard::FailedRunOverAnEmptyListLeavesTheBarStill() {
  TBoxAnswerer answerer;
  TProgramFixture program;
  program.Folder().MakeFolder("empty");
  program.ChooseFolder("empty");
  // A folder under the report's name cannot be opened as a file whatever the user's rights, so the
  // failure does not depend on permissions.
  program.Folder().MakeFolder("empty/_logwer.txt");  // the report cannot be written
  program.Click(program.Form1(), "Button1");
  QCOMPARE(answerer.Texts(), QStringList{QStringLiteral("File access denied.")});
  auto* bar = program.Find<QProgressBar>(program.Form1(), "ProgressBar1");
  QVERIFY(bar->isVisible());
  // An empty list gives no steps to count, so a range taken straight from its length would be 0 to
  // 0.
  QVERIFY(bar->maximum() > bar->minimum());
  QCOMPARE(bar->value(), bar->minimum());
}

// The class with Q_OBJECT is defined in this .cpp file, so the code moc generates for it is
// included at the end, where the class is complete.
LOGWER_UI_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
