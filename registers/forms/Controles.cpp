#include "registers/forms/Controles.h"

#include "core/db/Session.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/TDMRotinas.h"
#include "core/ui/DialogService.h"
#include "core/util/Error.h"
#include "registers/customers/EnderecoDoCliente.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace vx::registers {

QString ConsultarCodigoNaTabela(shell::IContextoDoMenu &contexto, const QString &tabela, const QStringList &campos,
                                const QStringList &titulos, const QString &retorno,
                                const QList<shell::FiltroDaConsulta> &filtros)
{
    shell::PedidoDeConsulta p;
    p.campos = campos;
    p.titulos = titulos;
    p.tabela = tabela;
    p.campoRetorno = retorno;
    p.filtros = filtros;
    try {
        return contexto.Dialogos().Consultar(p).valor.trimmed();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return {};
    }
}

QPushButton *BotaoDaBarra(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    barra->addWidget(b);
    return b;
}

void PreencherEmpresas(QComboBox *caixa, Session &session)
{
    QSqlQuery q = session.exec(QStringLiteral("SELECT cdemp FROM t_emp ORDER BY cdemp"));
    while (q.next())
        caixa->addItem(q.value(0).toString(), q.value(0).toInt());
    q.finish();
    caixa->setCurrentIndex(caixa->count() > 0 ? 0 : -1);
}

void EmMaiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        if (t != t.toUpper()) {
            const int cursor = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(cursor);
        }
    });
}

bool BuscarPessoaPeloCnpj(shell::TDMRotinas &rotinas, const QString &cnpj)
{
    rotinas.Pessoa.Clear();
    try {
        rotinas.BuscaCNPJ(cnpj);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    if (!PessoaEncontrada(rotinas.Pessoa)) {
        MensagemOK(QStringLiteral("Nenhum dado encontrado para o CNPJ informado."));
        return false;
    }
    return true;
}

} // namespace vx::registers
