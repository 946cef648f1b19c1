#pragma once
// Start-up of the front end: fills the entries through which the frame, the event system and the
// widgets reach the page manager. The program calls it once before start-up runs.
void InstallFrontEndLinks();
