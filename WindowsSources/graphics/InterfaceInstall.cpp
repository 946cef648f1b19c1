// Start-up and shut-down of the interface manager, the window classes and the display list.
#include "graphics/InterfaceInstall.h"

#include "core/NotBuilt.h"
#include "graphics/DisplayList.h"
#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "graphics/MessageBox.h"
#include "graphics/Palette.h"
#include "graphics/Window.h"
#include "graphics/WindowsTiles.h"
#include "mapview/StatusBar.h"
#include "session/WorldLinks.h"

// Builds the interface's shared objects, deletes them again and hands both routines to the session
// as entries in gWorldLinks. The tile sets, the display list and the manager are created only
// while their pointers are null, and shut-down nulls them, so a later start-up builds a new set.
// The cursor comes last because gpInterface supplies it.
void InitInterface() {
  CInterface::_pPalette = CPalette::FindPalette("blob.bmp");
  CPalette::FindPalette("cred_backgroundpic_palette.bmp");
  CVXGenericButton::InitSprites();
  CVXStatusBar::InitColors();
  CWindow::InitClass();
  if (gpWindowsTiles16 == nullptr) gpWindowsTiles16 = new CWindowsTiles(16);
  if (gpWindowsTiles8 == nullptr) gpWindowsTiles8 = new CWindowsTiles(8);
  if (gpWindowsTiles7 == nullptr) gpWindowsTiles7 = new CWindowsTiles(7);
  if (gpDisplayList == nullptr) gpDisplayList = new CDisplayList;
  if (gpInterface == nullptr) gpInterface = new CInterface;
  CVideo::gSelectCursor = gpInterface->GetActiveCursor();
  CVideo::SetCursor(CVideo::gSelectCursor);
}

void ShutDownInterface() {
  // The manager goes first: the buttons its list still holds are deleted with it, and their
  // destructors call gpDisplayList->RemoveThis, so the display list has to be alive here.
  delete gpInterface;
  gpInterface = nullptr;
  for (CWindowsTiles** set : {&gpWindowsTiles16, &gpWindowsTiles8, &gpWindowsTiles7}) {
    delete *set;
    *set = nullptr;
  }
  // The front-end pages go while the window class and the display list still exist.
  if (gWorldLinks.DestroyFrontEndPages)
    gWorldLinks.DestroyFrontEndPages();
  else
    ReportNotBuilt("CFrontEndPageBase::Destroy");
  CWindow::ShutdownClass();
  delete gpDisplayList;
  gpDisplayList = nullptr;
  CVXGenericButton::DeInitSprites();
}

void InstallInterfaceLinks() {
  InstallInterfaceHooks();
  // The box belongs to the interface's windows once made.
  gWorldLinks.MessageBox = [](const char* text, int seconds) { new CMessageBox(text, seconds); };
  CWorldLinks& session = gWorldLinks;
  // From here on an entry that is already filled keeps its function, whereas the message box entry
  // above is overwritten on every call.
  if (!session.InitInterface) session.InitInterface = &InitInterface;
  if (!session.ShutDownInterface) session.ShutDownInterface = &ShutDownInterface;
  if (!session.DrawDisplayList)
    session.DrawDisplayList = [] {
      if (gpDisplayList) gpDisplayList->Draw();
    };
  if (!gWorldLinks.DrawListUpdate)
    gWorldLinks.DrawListUpdate = [](CVXEvent* event) {
      return gpDisplayList ? gpDisplayList->Update(event) : 0;
    };
}
