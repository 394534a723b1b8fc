#pragma once

#include "core/util/DialogService.h"

namespace vx {

// The service that shows real dialogs on the user-interface thread.
class WidgetDialogService final : public DialogService
{
public:
    int ask(const DialogRequest &request) override;
    QString chooseSaveFile(const QString &caption, const QString &suggested, const QString &filter) override;
    bool openExternally(const QString &path) override;

    // Makes it the program's own service (DialogService::installDefault);
    // the program and the test main call it once at start.
    static void install();
};

} // namespace vx
