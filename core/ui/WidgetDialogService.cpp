/*
 * Shows the program's dialog requests as real windows, parented to whichever window is active.
 * Messages and questions use the program's own form, other kinds a QMessageBox, and both outcomes
 * are reduced to 0 for accepted or -1 for anything else.
 */
#include "core/ui/WidgetDialogService.h"

#include "core/ui/TFormMensagemBox.h"
#include "core/ui/TStyles.h"
#include "core/ui/ThreadDaTela.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace vx {

void WidgetDialogService::install()
{
    // The static object outlives the call, so the pointer handed over stays valid, and a repeated
    // call passes the same one.
    static WidgetDialogService service;
    DialogService::installDefault(&service);
}

int WidgetDialogService::ask(const DialogRequest &request)
{
    // Off the GUI thread no box is built, and the caller gets the same -1 as for a refusal.
    if (!ExigirThreadDaTela("uma caixa de mensagem"))
        return -1;
    if (request.kind == DialogRequest::Kind::Mensagem || request.kind == DialogRequest::Kind::Pergunta) {
        // A fresh form for every box: each starts with retorno 0.
        TFormMensagemBox form(TStyles::atual(), QApplication::activeWindow());
        if (request.kind == DialogRequest::Kind::Mensagem)
            form.configurarComoMensagem();
        else if (request.defaultButton == 1)
            form.configurarPadraoNao();
        if (!request.title.isEmpty())
            form.Label1->setText(request.title);
        if (!request.caption.isEmpty())
            form.setWindowTitle(request.caption);
        return form.execute(request.text, request.detail) == 1 ? 0 : -1;
    }
    QMessageBox box(request.kind == DialogRequest::Kind::Erro ? QMessageBox::Critical : QMessageBox::Information,
                    request.caption, request.text, QMessageBox::Ok, QApplication::activeWindow());
    return box.exec() == QMessageBox::Ok ? 0 : -1;
}

// Returns an empty string when the user cancels.
QString WidgetDialogService::chooseSaveFile(const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
}

bool WidgetDialogService::openExternally(const QString &path)
{
    // A web address goes to the desktop's browser; anything else is a file.
    const QUrl url(path);
    // The scheme is compared instead of tested for presence, because a path such as "C:\a.pdf"
    // parses with "c" as its scheme and must still open as a file.
    if (url.scheme() == u"http" || url.scheme() == u"https")
        return QDesktopServices::openUrl(url);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace vx
