// The main routine: create the application's main window and run it.

#include "MainForm/MainForm.h"
#include "app/DesktopEntry.h"
#include "app/LayoutFonts.h"
#include "platform/widgets/Application.h"

int main() {
    using quendal::Application;
    Application->Initialize();
    // The images the Windows executable carries as MAINICON.
    Application->SetIcon("mainicon");
    Application->SetDesktopEntry(quendal::DesktopEntryId);
    quendal::AddLayoutFonts();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(quendal::Form1);
    Application->Run();
}
