// The application object's arrangements with Qt: the last window closing is
// not the end of the program, and the format settings are read again on
// Qt's locale change event and on no other.

#include "app/DesktopEntry.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/LocaleSettings.h"

#include <QApplication>
#include <QEvent>
#include <filesystem>
#include <gtest/gtest.h>

using namespace quendal;

namespace {

void SendToApplication(QEvent::Type type) {
    QEvent event(type);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

TEST(QtApplication, ClosingTheLastWindowDoesNotQuit) {
    (void)*Application;
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

TEST(QtApplication, WaylandAppIdNamesTheDesktopEntry) {
    Application->SetDesktopEntry(DesktopEntryId);
    EXPECT_EQ((QGuiApplication::desktopFileName() + QStringLiteral(".desktop")).toStdString(),
              std::filesystem::path(QUENDAL_DESKTOP_FILE).filename().string());
}

TEST(QtApplication, FormatSettingsAreReadAgainOnLocaleChangeOnly) {
    (void)*Application;
    constexpr TFormatSettings Marked{u'x', u'y', u'z'};
    FormatSettings = Marked;
    SendToApplication(QEvent::FontChange);
    EXPECT_EQ(FormatSettings, Marked);
    SendToApplication(QEvent::LocaleChange);
    EXPECT_EQ(FormatSettings, UserFormatSettings());
}

} // namespace
