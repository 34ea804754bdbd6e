#pragma once

class QCoreApplication;

namespace tasquelo {

// Installs Qt's own Japanese translations (standard buttons, dialogs, the
// editor's context menu) whatever the locale: the whole interface is
// Japanese. Returns false when they are not installed on this machine.
bool InstallJapaneseTranslations(QCoreApplication& application);

} // namespace tasquelo
