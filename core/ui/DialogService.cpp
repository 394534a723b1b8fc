/*
 * Puts every message, question, file choice and request to open a file through one replaceable
 * service. The free functions build a DialogRequest and hand it to DialogService::current(), which
 * is the service set last or, when none is set, the one that shows real widgets. An answer comes
 * back as a button index, which the Mensagem functions turn into 1 for the first button (OK or
 * Sim) and 0 for anything else.
 */
#include "core/ui/DialogService.h"

#include "core/ui/ArquivoGravado.h"

#include "core/ui/TFormMensagemBox.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace vx {

namespace {

// Borrowed, not owned: whoever sets a service keeps it alive until another, or null, takes its
// place.
DialogService *g_current = nullptr;

WidgetDialogService &widgetService()
{
    // Built on first use, so no widget service exists while a replacement is set from the start.
    static WidgetDialogService service;
    return service;
}

QString programName()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Vendrix") : name;
}

} // namespace

DialogService &DialogService::current()
{
    return g_current ? *g_current : widgetService();
}

// Returns the service that was set before, null if the widget one was in use; passing that result
// back later restores the earlier state in both cases.
DialogService *DialogService::setCurrent(DialogService *service)
{
    DialogService *previous = g_current;
    g_current = service;
    return previous;
}

// Answers 0 for the first button and -1 otherwise, so "Não" in a question gives -1 here, not its
// index 1. The default button is looked at only for a question.
int WidgetDialogService::ask(const DialogRequest &request)
{
    if (request.kind == DialogRequest::Kind::Mensagem || request.kind == DialogRequest::Kind::Pergunta) {
        // A fresh form for every box: each starts with retorno 0.
        TFormMensagemBox form(TStyles::atual(), QApplication::activeWindow());
        if (request.kind == DialogRequest::Kind::Mensagem)
            form.configurarComoMensagem();
        else if (request.defaultButton == 1)
            form.configurarPadraoNao();
        return form.execute(request.text, request.detail) == 1 ? 0 : -1;
    }
    QMessageBox box(request.kind == DialogRequest::Kind::Erro ? QMessageBox::Critical : QMessageBox::Information,
                    request.caption, request.text, QMessageBox::Ok, QApplication::activeWindow());
    return box.exec() == QMessageBox::Ok ? 0 : -1;
}

QString WidgetDialogService::chooseSaveFile(const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
}

bool WidgetDialogService::openExternally(const QString &path)
{
    // A web address goes to the desktop's browser; anything else is a file.
    const QUrl url(path);
    // Only these two schemes count as web addresses: a path such as "C:/notas/a.pdf" also parses
    // as a URL, with the drive letter as its scheme, and must go on to fromLocalFile.
    if (url.scheme() == u"http" || url.scheme() == u"https")
        return QDesktopServices::openUrl(url);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

DialogRequest pedidoMensagemOK(const QString &text, const QString &detail)
{
    DialogRequest r;
    r.kind = DialogRequest::Kind::Mensagem;
    r.caption = TFormMensagemBox::Titulo();
    r.title = QStringLiteral("Atenção!!!");
    r.text = TFormMensagemBox::RepararAcentos(text);
    r.detail = detail.trimmed();
    r.buttons = {QStringLiteral("OK")};
    r.defaultButton = 0;
    r.escapeButton = -1;
    return r;
}

// Starts from the OK message, so the caption, title and accent repair are the same, then replaces
// the kind, the buttons and the escape button. The default stays 0, "Sim".
DialogRequest pedidoSimNao(const QString &text)
{
    DialogRequest r = pedidoMensagemOK(text);
    r.kind = DialogRequest::Kind::Pergunta;
    r.buttons = {QStringLiteral("Sim"), QStringLiteral("Não")};
    r.escapeButton = 1;
    return r;
}

// The text goes in as given, without the accent repair of pedidoMensagemOK; an empty caption
// becomes the program's name.
DialogRequest pedidoSimples(DialogRequest::Kind kind, const QString &text, const QString &caption)
{
    DialogRequest r;
    r.kind = kind;
    r.caption = caption.isEmpty() ? programName() : caption;
    r.text = text;
    r.buttons = {QStringLiteral("OK")};
    r.defaultButton = 0;
    r.escapeButton = 0;
    return r;
}

int MensagemOK(const QString &text)
{
    return DialogService::current().ask(pedidoMensagemOK(text)) == 0 ? 1 : 0;
}

void AbrirArquivoGravado(const QString &path)
{
    if (!DialogService::current().openExternally(path))
        MensagemOK(QStringLiteral("Nenhum programa abriu o arquivo. Ele foi gravado em:\n%1")
                       .arg(QDir::toNativeSeparators(path)));
}

int MensagemDoErro(const Error &erro)
{
    return DialogService::current().ask(pedidoMensagemOK(erro.message(), erro.detail())) == 0 ? 1 : 0;
}

int MensagemSimNao(const QString &text)
{
    return DialogService::current().ask(pedidoSimNao(text)) == 0 ? 1 : 0;
}

// Differs from MensagemSimNao only in the button that starts as default: index 1, "Não".
int MensagemSimNaoPadraoNao(const QString &text)
{
    DialogRequest r = pedidoSimNao(text);
    r.defaultButton = 1;
    return DialogService::current().ask(r) == 0 ? 1 : 0;
}

int ConfirmaSimNao(const QString &text)
{
    return MensagemSimNao(text);
}

void MostraMensagem(const QString &text, const QString &caption)
{
    DialogService::current().ask(pedidoSimples(DialogRequest::Kind::Informacao, text, caption));
}

void MostraErro(const QString &text, const QString &caption)
{
    DialogService::current().ask(pedidoSimples(DialogRequest::Kind::Erro, text, caption));
}

} // namespace vx
