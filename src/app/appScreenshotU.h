#pragma once

struct TAppCommandLine;
class TfrmMain;

/// Shows the page the command line names in the window (whose lexicon is loaded, or none) and saves a
/// picture of the whole window to the screenshot file. Returns the program's exit code; says why on
/// standard error when it fails.
int SaveScreenshot(TfrmMain& window, const TAppCommandLine& commandLine);
