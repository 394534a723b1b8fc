#include "registers/forms/TF_LigaCli.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

TF_LigaCli::TF_LigaCli(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_LigaCli"_s);
    setWindowTitle(u"Ligações do Cliente"_s);
    auto *raiz = new QVBoxLayout(this);
    grade = new QTableWidget(0, 6, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Data"_s, u"Sistema"_s, u"Assunto"_s, u"Operador"_s, u"Retorno"_s, u"ST"_s});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(grade);
    auto *campos = new QFormLayout;
    edtAssunto = new QLineEdit(this);
    edtAssunto->setObjectName(u"edtAssunto"_s);
    campos->addRow(u"Assunto"_s, edtAssunto);
    edtRetorno = new QLineEdit(this);
    edtRetorno->setObjectName(u"edtRetorno"_s);
    edtRetorno->setInputMask(u"99/99/9999;_"_s);
    campos->addRow(u"Retorno"_s, edtRetorno);
    raiz->addLayout(campos);
    btGravar = new QPushButton(u"Gravar"_s, this);
    btGravar->setObjectName(u"btGravar"_s);
    btGravar->setAutoDefault(false);
    raiz->addWidget(btGravar);
    connect(btGravar, &QPushButton::clicked, this, &TF_LigaCli::btGravarClick);
}

void TF_LigaCli::showEvent(QShowEvent *evento)
{
    carregar();
    QDialog::showEvent(evento);
}

void TF_LigaCli::carregar()
{
    LigacoesDoCliente log(m_contexto.DM().GetConn(), cdcli.toInt(), empcli.toInt());
    const QList<LigacaoDoCliente> linhas = log.Linhas();
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const LigacaoDoCliente &l = linhas.at(i);
        const QStringList celulas{l.data.toString(u"dd/MM/yyyy"_s), l.sistema, l.assunto, l.operador,
                                  l.retorno.isValid() ? l.retorno.toString(u"dd/MM/yyyy"_s) : QString(), l.st};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
}

void TF_LigaCli::btGravarClick()
{
    const QDate retorno = QDate::fromString(edtRetorno->text(), u"dd/MM/yyyy"_s);
    QString digitos = edtRetorno->text();
    digitos.remove(u'/').remove(u' ').remove(u'_');
    if (!digitos.isEmpty() && !retorno.isValid()) {
        MensagemOK(u"Data inválida"_s);
        edtRetorno->setFocus();
        return;
    }
    AutorDaLigacao autor;
    autor.usuario = m_contexto.UsuarioAtual().CDUSU();
    autor.operador = m_contexto.Sessao().operador.isEmpty() ? autor.usuario : m_contexto.Sessao().operador;
    autor.hostname = NomeDoComputador();
    autor.ip = IpLocal();
    autor.empresa = m_contexto.EmpresaAtual().CDEMP();
    try {
        LigacoesDoCliente(m_contexto.DM().GetConn(), cdcli.toInt(), empcli.toInt())
            .Adicionar(sistema, edtAssunto->text(), retorno, autor, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        edtAssunto->setFocus();
        return;
    }
    edtAssunto->clear();
    edtRetorno->clear();
    carregar();
}

} // namespace vx::registers
