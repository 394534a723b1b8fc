/*
 * Answers Qt's requests for the texts of its own widgets from tables held in code. The context,
 * which is the name of the Qt class that asks, picks one of three tables, and the English source
 * text is the key in it. Whatever is not found goes back as a null string, which lets Qt try its
 * other translators and then fall back on the English text.
 */
#include "core/ui/TextosPadraoEmPortugues.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace vx {

namespace {

// Keys must match Qt's source texts to the letter, the "&" included: the buttons' "Save" and the
// file dialog's "&Save" are different keys. An entry spelled otherwise is never found, and its
// text simply stays in English.
class TextosPadrao final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // A QTranslator with no file loaded reports itself empty; this one has its texts in code, so
    // it must say otherwise to be treated as a loaded translator.
    bool isEmpty() const override { return false; }

    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        static const QHash<QByteArray, QString> botoes{
            {"OK", QStringLiteral("OK")},
            {"Save", QStringLiteral("Salvar")},
            {"Save All", QStringLiteral("Salvar todos")},
            {"Open", QStringLiteral("Abrir")},
            {"&Yes", QStringLiteral("&Sim")},
            {"Yes to &All", QStringLiteral("Sim para &todos")},
            {"&No", QStringLiteral("&Não")},
            {"N&o to All", QStringLiteral("Nã&o para todos")},
            {"Abort", QStringLiteral("Abortar")},
            {"Retry", QStringLiteral("Tentar de novo")},
            {"Ignore", QStringLiteral("Ignorar")},
            {"Close", QStringLiteral("Fechar")},
            {"Cancel", QStringLiteral("Cancelar")},
            {"Discard", QStringLiteral("Descartar")},
            {"Help", QStringLiteral("Ajuda")},
            {"Apply", QStringLiteral("Aplicar")},
            {"Reset", QStringLiteral("Redefinir")},
            {"Restore Defaults", QStringLiteral("Restaurar padrões")},
        };
        // "C&olar" takes its O because "&Copiar" already uses the C in the same menu.
        static const QHash<QByteArray, QString> edicao{
            {"&Undo", QStringLiteral("&Desfazer")},
            {"&Redo", QStringLiteral("&Refazer")},
            {"Cu&t", QStringLiteral("Recor&tar")},
            {"&Copy", QStringLiteral("&Copiar")},
            {"&Paste", QStringLiteral("C&olar")},
            {"Delete", QStringLiteral("Excluir")},
            {"Select All", QStringLiteral("Selecionar tudo")},
        };
        // Qt's own file dialog (where the desktop offers none) and its list.
        static const QHash<QByteArray, QString> arquivos{
            {"Look in:", QStringLiteral("Examinar:")},
            {"File &name:", QStringLiteral("&Nome do arquivo:")},
            {"Files of type:", QStringLiteral("Arquivos do tipo:")},
            {"&Save", QStringLiteral("&Salvar")},
            {"&Open", QStringLiteral("&Abrir")},
            {"&Choose", QStringLiteral("&Escolher")},
            {"Save As", QStringLiteral("Salvar como")},
            {"Open", QStringLiteral("Abrir")},
            {"Find Directory", QStringLiteral("Escolher pasta")},
            {"Directory:", QStringLiteral("Pasta:")},
            {"Back", QStringLiteral("Voltar")},
            {"Forward", QStringLiteral("Avançar")},
            {"Parent Directory", QStringLiteral("Pasta acima")},
            {"Create New Folder", QStringLiteral("Criar nova pasta")},
            {"List View", QStringLiteral("Lista")},
            {"Detail View", QStringLiteral("Detalhes")},
            {"New Folder", QStringLiteral("Nova pasta")},
            {"&New Folder", QStringLiteral("&Nova pasta")},
            {"&Rename", QStringLiteral("&Renomear")},
            {"&Delete", QStringLiteral("&Excluir")},
            {"Show &hidden files", QStringLiteral("Mostrar arquivos &ocultos")},
            {"All Files (*)", QStringLiteral("Todos os arquivos (*)")},
            {"Name", QStringLiteral("Nome")},
            {"Size", QStringLiteral("Tamanho")},
            {"Type", QStringLiteral("Tipo")},
            {"Kind", QStringLiteral("Tipo")},
            {"Date Modified", QStringLiteral("Modificado em")},
        };
        // Either pointer may be null, and an empty string then stands in, which matches no context
        // and no key.
        const QByteArrayView c(contexto ? contexto : "");
        const QByteArray t(texto ? texto : "");
        // "&Save" asked by QFileDialog gives "&Salvar"; asked by QMessageBox it finds nothing in
        // botoes, and value() returns a null string.
        if (c == "QPlatformTheme" || c == "QDialogButtonBox" || c == "QMessageBox")
            return botoes.value(t);
        if (c == "QLineEdit" || c == "QWidgetTextControl")
            return edicao.value(t);
        if (c == "QFileDialog" || c == "QFileSystemModel")
            return arquivos.value(t);
        return {};
    }
};

} // namespace

// Needs the application object to exist already; without one the call does nothing. The
// application is the translator's parent and deletes it at the end. Qt asks the latest installed
// translator first, so one installed after this takes precedence.
void InstalarTextosPadraoEmPortugues()
{
    if (auto *app = QCoreApplication::instance())
        QCoreApplication::installTranslator(new TextosPadrao(app));
}

} // namespace vx
