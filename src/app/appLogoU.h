#pragma once

#include <QPixmap>
#include <QString>

/// The program's own logo, drawn at the size asked for: used when the program folder has no logo file.
QPixmap AppLogo(int width, int height);
/// The legal notice shown with the version.
QString AppLegalNotice();
