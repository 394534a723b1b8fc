/*
 * Edits the numbered standard texts, one at a time. Leaving the code box reads its row into the
 * text box and sets m_codigo, the number a save will use. Typing raises m_digitado, and without
 * that flag the save button does nothing. A successful save and "Novo" both end in the same blank
 * state, with m_codigo at 0.
 */
#include "finance/forms/TF_CadHistPad.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/payables/CadastroDePagamentos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TF_CadHistPad::TF_CadHistPad(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_CadHistPad"_s);
    setWindowTitle(u"CADASTRO DE HISTÓRICO PADRONIZADO"_s);
    Edit1 = Caixa(this, "Edit1");
    DBEdit2 = Caixa(this, "DBEdit2", 60);
    MaiusculasAoDigitar(DBEdit2);
    // Only a text typed is written: a stored one in another spelling than the
    // screen's capitals stays as it is when nothing was typed.
    connect(DBEdit2, &QLineEdit::textEdited, this, [this] { m_digitado = true; });
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(Edit1);
    codigo->addWidget(SpeedButton1);
    auto *f = new QFormLayout;
    f->addRow(u"Código:"_s, codigo);
    f->addRow(u"Histórico:"_s, DBEdit2);
    BitBtn1 = Botao(this, "BitBtn1", u"Novo"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Salvar"_s);
    BitBtn5 = Botao(this, "BitBtn5", u"Fechar"_s);
    auto *b = new QHBoxLayout;
    b->addStretch();
    for (QPushButton *x : {BitBtn1, BitBtn2, BitBtn5})
        b->addWidget(x);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    connect(Edit1, &QLineEdit::editingFinished, this, &TF_CadHistPad::Edit1Exit);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_CadHistPad::novo);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_CadHistPad::BitBtn2Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        shell::PedidoDeConsulta p;
        p.campos = {u"autocod"_s, u"historico"_s};
        p.titulos = {u"Código"_s, u"Descrição"_s};
        p.tabela = u"t_histpad"_s;
        p.campoRetorno = u"autocod"_s;
        try {
            const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
            if (r.valor.isEmpty())
                return;
            // Just the code is put in; its text is loaded by Edit1Exit once the focus leaves the
            // box.
            Edit1->setText(r.valor);
            Edit1->setFocus();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, DBEdit2}).enterPassa({SpeedButton1});
    CoresDoTema(this, m_contexto);
}

TF_CadHistPad::~TF_CadHistPad()
{
    // Called while this object's members still exist: the child boxes are deleted later, by the
    // base class destructor, when m_codigo and m_digitado are already gone.
    DesligarCaixas(this);
}

void TF_CadHistPad::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    novo();
}

void TF_CadHistPad::novo()
{
    // Zero means that no stored row is loaded, and BitBtn2Click passes it to Salvar as it is.
    m_codigo = 0;
    m_digitado = false;
    Edit1->clear();
    // clear() does not emit textEdited, so emptying the box does not count as typing and
    // m_digitado stays false.
    DBEdit2->clear();
    Edit1->setFocus();
}

void TF_CadHistPad::Edit1Exit()
{
    const int codigo = Edit1->text().trimmed().toInt();
    // A stored row whose text is empty is still that row: typed, it is
    // updated under its number.
    const std::optional<QString> lido =
        codigo > 0 ? CadastroDeHistoricos::Historico(m_contexto.DM().Conexao(), codigo) : std::nullopt;
    // The typed number is kept only if its row exists. With 7 typed and no row 7, m_codigo becomes
    // 0 and the text box is emptied, so a save does not go out under 7.
    m_codigo = lido ? codigo : 0;
    DBEdit2->setText(lido.value_or(QString()));
    m_digitado = false;
}

void TF_CadHistPad::BitBtn2Click()
{
    // Nothing typed: nothing to save. A text typed away to blanks is said
    // at its box, the stored one kept.
    if (!m_digitado)
        return;
    try {
        CadastroDeHistoricos::Salvar(m_contexto.DM().Conexao(), m_codigo, DBEdit2->text());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The text and m_digitado are left as they were, so the corrected text can be saved with
        // another click.
        DBEdit2->setFocus();
        return;
    }
    novo();
}

} // namespace vx::finance::forms
