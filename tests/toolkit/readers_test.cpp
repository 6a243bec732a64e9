/*
 * Makes controls of several kinds in a host window and checks what Qt's accessibility interface
 * tells a screen reader about them: role, name, whether the window lists them as children, and
 * what a press runs. A table pairs a function that makes the control with the expected answers,
 * and one parameterised test goes through it, with the controls' handlers writing to a log that is
 * compared at the end. The reader factory is installed before any interface is queried. A separate
 * test covers the top-level window.
 */
#include <gtest/gtest.h>

#include <QAccessible>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestWindow.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/QtTestSupport.h"

namespace {

// What each kind of control shows a screen reader when the window says nothing of it, and what
// a reader's press on it runs.
struct KindCase {
    // Also the source of the test's name, which is cut at the first colon.
    const char* what;
    // Makes the control in host; clicks go to the log.
    std::function<QWidget*(TestWindow& host, std::vector<std::string>& log)> make;
    QAccessible::Role role;
    std::string name;
    bool seen;                       // among the host's children a reader walks
    std::vector<std::string> press;  // what a press ran; none: it offers no press
};

// Without it googletest would print a failing case as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.what;
}

const std::vector<KindCase> kKinds = {
    {"a label",
     [](TestWindow& host, std::vector<std::string>&) {
         auto* label = new TLabel(&host);
         // The stray spaces are deliberate: the expected name has them trimmed at the ends and the
         // double space reduced to one.
         label->SetCaption("  Poziom  trudności ");
         return label;
     },
     QAccessible::StaticText,
     "Poziom trudności",
     true,
     {}},
    {"a label that takes clicks",
     [](TestWindow& host, std::vector<std::string>& log) {
         auto* label = new TLabel(&host);
         label->SetCaption("Nowa gra");
         // Having a click handler is all that sets this label apart from the one above, and it
         // turns the role from static text into a button with a press.
         label->OnClick = [&log] { log.push_back("click"); };
         return label;
     },
     QAccessible::Button,
     "Nowa gra",
     true,
     {"click"}},
    {"a button",
     [](TestWindow& host, std::vector<std::string>& log) {
         auto* button = new TColor95Button(&host);
         button->SetCaption("Inne");
         button->OnClick = [&log] { log.push_back("click"); };
         return button;
     },
     QAccessible::Button,
     "Inne",
     true,
     {"click"}},
    {"a picture: decoration",
     [](TestWindow& host, std::vector<std::string>&) { return new TImage(&host); },
     QAccessible::Graphic,
     "",
     false,
     {}},
    {"a picture a window made a button: pressed at its centre, then clicked",
     [](TestWindow& host, std::vector<std::string>& log) {
         auto* image = new TImage(&host);
         // The press is expected at 19,9: the centre of a 40 by 20 area counted from 0, (0 + 39) /
         // 2 and (0 + 19) / 2, rounded down. It is relative to the image; in the host it would be
         // 29,19.
         image->SetBounds(10, 10, 40, 20);
         image->OnMouseDown = [&log](TMouseButton button, int x, int y) {
             log.push_back((button == TMouseButton::mbLeft ? "left " : "other ") +
                           std::to_string(x) + "," + std::to_string(y));
         };
         image->OnClick = [&log] { log.push_back("click"); };
         ReaderTraits traits;
         traits.role = QAccessible::Button;
         traits.name = [] { return QStringLiteral("Plansza"); };
         DescribeForReaders(image, std::move(traits));
         return image;
     },
     QAccessible::Button,
     "Plansza",
     true,
     {"left 19,9", "click"}},
    {"a frame: decoration",
     [](TestWindow& host, std::vector<std::string>&) { return new TClrBevel(&host); },
     QAccessible::Pane,
     "",
     false,
     {}},
    {"a panel",
     [](TestWindow& host, std::vector<std::string>&) { return new TPanel(&host); },
     QAccessible::Pane,
     "",
     true,
     {}},
    {"a form inside the window, by its title",
     [](TestWindow& host, std::vector<std::string>&) {
         // A form with a parent reads as a pane, while the same query on a top-level window gives
         // a window, as the last test checks.
         auto* form = new TForm(static_cast<QWidget&>(host));
         form->SetTitle("O grze");
         form->Show();
         return form;
     },
     QAccessible::Pane,
     "O grze",
     true,
     {}},
};

class ReaderKinds : public ::testing::TestWithParam<KindCase> {
protected:
    static void SetUpTestSuite() { InstallReaderFactory(); }
};

TEST_P(ReaderKinds, ReadAndPressAsTheirKind) {
    const KindCase& c = GetParam();
    TestWindow host;
    host.SetBounds(0, 0, 300, 200);
    std::vector<std::string> log;
    QWidget* control = c.make(host, log);
    ShowAndWait(&host);

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), c.role);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), c.name);

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&host);
    ASSERT_NE(window, nullptr);
    // indexOfChild() gives -1 for a control the window does not list. Decoration still answers a
    // direct query with its role, so only this check shows that a reader walking the window passes
    // it by.
    EXPECT_EQ(window->indexOfChild(reader) >= 0, c.seen);

    QAccessibleActionInterface* actions = reader->actionInterface();
    // A control may have no action interface at all or one without a press; both count as not
    // pressable.
    const bool pressable = actions != nullptr && actions->actionNames().contains(
                                                     QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressable, !c.press.empty());
    if (pressable) actions->doAction(QAccessibleActionInterface::pressAction());
    // Compared right after the press without turning the event loop, so the handlers must have run
    // inside doAction(), in order and once each.
    EXPECT_EQ(log, c.press);
}

// Googletest wants unique names without spaces or punctuation, so only letters and digits are
// kept: "a picture: decoration" becomes "apicture". Two descriptions alike up to the colon would
// clash.
INSTANTIATE_TEST_SUITE_P(EveryKind, ReaderKinds, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p != '\0' && *p != ':'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

TEST(ReaderWindow, TheTopLevelWindowReadsAsAWindowByItsTitle) {
    // Installed here again because this test lies outside the ReaderKinds suite and may run alone.
    InstallReaderFactory();
    TestWindow window;
    window.SetTitle("Klockownia");
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Window);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), "Klockownia");
}

}  // namespace
