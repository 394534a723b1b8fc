/*
 * Builds the program's standard message boxes as plain request records and sends them to whichever
 * dialog service is in place. The free functions compose a request, pass it to the current
 * service's ask and reduce the returned button index to 1 or 0. Two process-wide pointers decide
 * which service answers, with a windowless fallback behind them, so a box can be requested before
 * anything is installed.
 */
#include "core/util/DialogService.h"

#include "core/util/ArquivoGravado.h"
#include "core/util/Error.h"
#include "core/util/ExecucaoComMensagem.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVariant>

namespace vx {

namespace {

// The override wins over the default. Both pointers are borrowed, so a service has to be taken out
// of place before it is destroyed.
DialogService *g_current = nullptr;
DialogService *g_default = nullptr;

// Stands in until the program installs its own: a box nobody can see is
// answered as closed, never as confirmed.
class ServicoSemJanelas final : public DialogService
{
public:
    int ask(const DialogRequest &request) override
    {
        qWarning("Caixa de mensagem sem serviço de diálogos: %s", qPrintable(request.text));
        return -1;
    }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    bool openExternally(const QString &) override { return false; }
};

QString programName()
{
    // The display name is a property of the GUI application; read by name
    // so that this library needs Qt Core only.
    const QCoreApplication *app = QCoreApplication::instance();
    // A plain QCoreApplication lacks this property, and the invalid QVariant then turns into an
    // empty string that triggers the fallbacks.
    QString name = app ? app->property("applicationDisplayName").toString() : QString();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Vendrix") : name;
}

} // namespace

DialogService &DialogService::current()
{
    static ServicoSemJanelas semJanelas;
    if (g_current)
        return *g_current;
    return g_default ? *g_default : semJanelas;
}

// A caller can hand the returned pointer back later to undo its change; a returned null works too,
// as it brings the default back.
DialogService *DialogService::setCurrent(DialogService *service)
{
    DialogService *previous = g_current;
    g_current = service;
    return previous;
}

DialogService *DialogService::installDefault(DialogService *service)
{
    DialogService *previous = g_default;
    g_default = service;
    return previous;
}

QString TituloDaMensagem()
{
    return QStringLiteral("Mensagem...");
}

// Looks for a UTF-8 lead byte followed by a continuation byte, each shown as a character: "é" is
// C3 A9 and appears as "Ã©". A genuine "NÃO" stays untouched because O lies outside 0x80 to 0xBF.
bool TextoDanificado(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char16_t next = text[i + 1].unicode();
        if ((c == 0x00C2 || c == 0x00C3 || c == 0x00E2) && next >= 0x0080 && next <= 0x00BF)
            return true;
    }
    return false;
}

QString RepararAcentos(const QString &text)
{
    QString current = text;
    // The second pass serves text damaged twice: "ÃƒÂ©" becomes "Ã©", then "é".
    for (int pass = 0; pass < 2; ++pass) {
        if (!TextoDanificado(current))
            break;
        QStringEncoder toCp1252("windows-1252");
        const QByteArray bytes = toCp1252.encode(current);
        QStringDecoder fromUtf8(QStringDecoder::Utf8);
        const QString repaired = fromUtf8.decode(bytes);
        // Both conversions have already run, since their results were assigned to concrete types,
        // so the error flags are meaningful. On failure the text of the last good pass is kept.
        if (toCp1252.hasError() || fromUtf8.hasError() || repaired == current)
            break;
        current = repaired;
    }
    return current;
}

DialogRequest pedidoMensagemOK(const QString &text, const QString &detail)
{
    DialogRequest r;
    r.kind = DialogRequest::Kind::Mensagem;
    r.caption = TituloDaMensagem();
    r.title = QStringLiteral("Atenção!!!");
    r.text = RepararAcentos(text);
    r.detail = detail.trimmed();
    r.buttons = {QStringLiteral("OK")};
    r.defaultButton = 0;
    // Esc yields -1 here, so MensagemOK returns 0 although the box has a single button.
    r.escapeButton = -1;
    return r;
}

DialogRequest pedidoSimNao(const QString &text)
{
    // Inherits the title, the accent repair and button 0 ("Sim") as default; Esc is mapped to
    // "Não".
    DialogRequest r = pedidoMensagemOK(text);
    r.kind = DialogRequest::Kind::Pergunta;
    r.buttons = {QStringLiteral("Sim"), QStringLiteral("Não")};
    r.escapeButton = 1;
    return r;
}

// Unlike the program's own dialog, this one passes the text on unrepaired, and Esc counts as "OK".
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
    // Both -1 (closed) and any index other than 0 collapse to 0.
    return DialogService::current().ask(pedidoMensagemOK(text)) == 0 ? 1 : 0;
}

int MensagemDoErro(const Error &erro)
{
    return DialogService::current().ask(pedidoMensagemOK(erro.message(), erro.detail())) == 0 ? 1 : 0;
}

bool ExecutarMostrandoErro(const std::function<void()> &acao)
{
    try {
        acao();
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

int MensagemSimNao(const QString &text)
{
    return DialogService::current().ask(pedidoSimNao(text)) == 0 ? 1 : 0;
}

int MensagemSimNaoComTitulo(const QString &text, const QString &caption)
{
    DialogRequest r = pedidoSimNao(text);
    r.caption = caption;
    return DialogService::current().ask(r) == 0 ? 1 : 0;
}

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

void AbrirArquivoGravado(const QString &path)
{
    // The file already exists at this point, so a failed opening only tells the user where it is.
    if (!DialogService::current().openExternally(path))
        MensagemOK(QStringLiteral("Nenhum programa abriu o arquivo. Ele foi gravado em:\n%1")
                       .arg(QDir::toNativeSeparators(path)));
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
