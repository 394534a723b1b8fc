#include "core/ui/TextosPadraoEmPortugues.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace vx {

namespace {

class TextosPadrao final : public QTranslator
{
public:
    using QTranslator::QTranslator;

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
        static const QHash<QByteArray, QString> edicao{
            {"&Undo", QStringLiteral("&Desfazer")},
            {"&Redo", QStringLiteral("&Refazer")},
            {"Cu&t", QStringLiteral("Recor&tar")},
            {"&Copy", QStringLiteral("&Copiar")},
            {"&Paste", QStringLiteral("C&olar")},
            {"Delete", QStringLiteral("Excluir")},
            {"Select All", QStringLiteral("Selecionar tudo")},
        };
        const QByteArrayView c(contexto ? contexto : "");
        const QByteArray t(texto ? texto : "");
        if (c == "QPlatformTheme" || c == "QDialogButtonBox" || c == "QMessageBox")
            return botoes.value(t);
        if (c == "QLineEdit" || c == "QWidgetTextControl")
            return edicao.value(t);
        return {};
    }
};

} // namespace

void InstalarTextosPadraoEmPortugues()
{
    if (auto *app = QCoreApplication::instance())
        QCoreApplication::installTranslator(new TextosPadrao(app));
}

} // namespace vx
