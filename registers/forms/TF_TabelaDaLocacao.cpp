#include "registers/forms/TF_TabelaDaLocacao.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace vx::registers {

TF_TabelaDaLocacao::TF_TabelaDaLocacao(shell::IContextoDoMenu &contexto, const rentals::TabelaDaLocacao &tabela,
                                       QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_tabela(tabela)
{
    setObjectName(tabela.classe);
    setWindowTitle(tabela.caption);
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    auto *linha = new QHBoxLayout;
    edtDescricao = CaixaDoCadastro(this, "edtDescricao", 100);
    EmMaiusculas(edtDescricao);
    linha->addWidget(edtDescricao, 1);
    sbPesquisar = new QPushButton(u"F2"_s, this);
    sbPesquisar->setObjectName(u"sbPesquisar"_s);
    sbPesquisar->setAutoDefault(false);
    linha->addWidget(sbPesquisar);
    f->addRow(tabela.rotulo, linha);
    raiz->addLayout(f);
    auto *barra = new QHBoxLayout;
    btNovo = BotaoDaBarra(this, barra, "btNovo", u"&Novo"_s);
    btSalvar = BotaoDaBarra(this, barra, "btSalvar", u"&Salvar"_s);
    btExcluir = BotaoDaBarra(this, barra, "btExcluir", u"&Excluir"_s);
    btFechar = BotaoDaBarra(this, barra, "btFechar", u"&Fechar"_s);
    raiz->addLayout(barra);
    connect(btNovo, &QPushButton::clicked, this, &TF_TabelaDaLocacao::btNovoClick);
    connect(btSalvar, &QPushButton::clicked, this, &TF_TabelaDaLocacao::btSalvarClick);
    connect(btExcluir, &QPushButton::clicked, this, &TF_TabelaDaLocacao::btExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbPesquisar, &QPushButton::clicked, this, &TF_TabelaDaLocacao::sbPesquisarClick);
    if (tabela.porDescricao)
        connect(edtDescricao, &QLineEdit::editingFinished, this, &TF_TabelaDaLocacao::edtDescricaoExit);
    edtDescricao->setFocus();
}

TF_TabelaDaLocacao::~TF_TabelaDaLocacao()
{
    DesligarDoFormulario(this);
}

void TF_TabelaDaLocacao::btNovoClick()
{
    // A new description is a new row: the one chosen or saved before is let
    // go, so that it is neither renamed nor "saved" after its deletion.
    chave = 0;
    edtDescricao->clear();
    edtDescricao->setFocus();
}

void TF_TabelaDaLocacao::edtDescricaoExit()
{
    try {
        chave = rentals::ChaveDaDescricao(m_contexto.DM().Conexao(), m_tabela, edtDescricao->text());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_TabelaDaLocacao::sbPesquisarClick()
{
    const QString v = ConsultarCodigoNaTabela(m_contexto, m_tabela.tabela, {m_tabela.coluna}, {u"Descrição"_s},
                                              m_tabela.chave);
    if (!v.isEmpty()) {
        chave = v.toInt();
        edtDescricao->setText(rentals::DescricaoDaChave(m_contexto.DM().Conexao(), m_tabela, chave));
    }
    edtDescricao->setFocus();
}

void TF_TabelaDaLocacao::btSalvarClick()
{
    if (m_tabela.porDescricao)
        edtDescricaoExit();
    if (edtDescricao->text().isEmpty()) {
        MensagemOK(u"Campo Descrição Obrigatório"_s);
        edtDescricao->setFocus();
        return;
    }
    try {
        rentals::GravarDescricao(m_contexto.DM().Conexao(), m_tabela, chave, edtDescricao->text());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    MensagemOK(u"Cadastro Realizado com Sucesso!!!"_s);
    btNovoClick();
}

void TF_TabelaDaLocacao::btExcluirClick()
{
    if (MensagemSimNao(u"Confirma Exclusão?"_s) == 1 && chave > 0) {
        try {
            rentals::ExcluirDescricao(m_contexto.DM().Conexao(), m_tabela, chave);
        } catch (const Error &) {
            MensagemOK(m_tabela.erroAoExcluir);
        }
    }
    btNovoClick();
}

} // namespace vx::registers
