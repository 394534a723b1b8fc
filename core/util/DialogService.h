#pragma once

#include <QString>
#include <QStringList>

namespace vx {

class Error;

// One standard box as the program asks for it. The service shows it (a
// real dialog) or, in tests, answers it from a script and records it.
struct DialogRequest
{
    enum class Kind {
        Mensagem,   // MensagemOK: the program's message dialog, one button
        Pergunta,   // MensagemSimNao / ConfirmaSimNao: "Sim" and "Não"
        Informacao, // the platform's plain box, an information icon and "OK"
        Erro,       // the platform's plain box, an error icon and "OK"
    };
    Kind kind = Kind::Mensagem;
    QString caption; // window caption
    QString title;   // title band of the program's dialog ("Atenção!!!")
    QString text;    // the text as shown (accents already repaired)
    QString detail;  // technical detail shown under the text (a driver's words); may be empty
    QStringList buttons;
    int defaultButton = 0;  // pressed by Enter
    int escapeButton = -1;  // pressed by Esc; -1: Esc closes without a button
};

// Every standard box of the program goes through the current service, so
// that rules ask the user without knowing of widgets. The program installs
// the widget service at start (core/ui/WidgetDialogService.h); the GUI test fixture
// puts its sink in place for each test, so no modal loop ever blocks a test.
class DialogService
{
public:
    virtual ~DialogService() = default;

    // The index of the button pressed, or -1 when the box was closed
    // otherwise (Alt+F4, Esc without an escape button).
    virtual int ask(const DialogRequest &request) = 0;
    // A file name to save to; empty when the user cancelled.
    virtual QString chooseSaveFile(const QString &caption, const QString &suggested, const QString &filter) = 0;
    // Hands a file to the desktop's handler (a spreadsheet to its program),
    // or an http(s) address to its browser.
    virtual bool openExternally(const QString &path) = 0;

    static DialogService &current();
    // Puts `service` in place (nullptr: the program's own again) and
    // returns the one it replaces. Not owned.
    static DialogService *setCurrent(DialogService *service);
    // The program's own service, installed once at start. Until one is, a
    // box is answered as closed without a button (a question as "Não", no
    // file chosen) and its text goes to the warning log: nothing is taken as
    // confirmed that nobody saw. Returns the one it replaces. Not owned.
    static DialogService *installDefault(DialogService *service);
};

// The caption of the program's message dialog.
QString TituloDaMensagem();

// Texts stored as UTF-8 and read back as Windows-1252 show every accented
// letter as two characters; at most two passes undo that.
QString RepararAcentos(const QString &text);
bool TextoDanificado(const QString &text);

// The requests of the standard boxes, as the service receives them.
DialogRequest pedidoMensagemOK(const QString &text, const QString &detail = {});
DialogRequest pedidoSimNao(const QString &text);
DialogRequest pedidoSimples(DialogRequest::Kind kind, const QString &text, const QString &caption = {});

// 1 when the user pressed the button, else 0.
int MensagemOK(const QString &text);
// MensagemOK of an error: its message, and its technical detail (a driver's
// text) in smaller print under it.
int MensagemDoErro(const Error &erro);
// 1 when the user pressed "Sim"; 0 for "Não", Esc or any other way of closing.
int MensagemSimNao(const QString &text);
// The same question under a caption of its own ("Confirmação", "Imprimir").
int MensagemSimNaoComTitulo(const QString &text, const QString &caption);
int ConfirmaSimNao(const QString &text);
// The same question with "Não" as the answer Enter gives, for a question
// whose "Sim" cannot be undone and that no rule makes "Sim" by default.
int MensagemSimNaoPadraoNao(const QString &text);
// The platform's plain box with "OK" (caption: the program's name when empty).
void MostraMensagem(const QString &text, const QString &caption = {});
void MostraErro(const QString &text, const QString &caption = {});

} // namespace vx
