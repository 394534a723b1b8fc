/*
 * Shows the rows behind one cash-flow figure and lets a permitted user change due dates in place.
 * Preparar must be called before the window is shown: it loads m_linhas, decides the right to edit
 * and fills the grid. From then on each cell edit reaches dataDigitada, which writes the date and
 * updates the same index in m_linhas. m_preenchendo separates changes made by code from those
 * typed by the user.
 */
#include "finance/forms/Tf_inffinanc.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {
constexpr int ColVencimento = 4;
}

Tf_inffinanc::Tf_inffinanc(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_inffinanc"_s);
    setWindowTitle(u"Informações Financeiras"_s);
    DBGrid1 = Grade(this, "DBGrid1", {u"DESCRIÇÃO"_s, u"TÍTULO"_s, u"PARC"_s, u"VALOR"_s, u"VENCIMENTO"_s});
    lbTotal = new QLabel(u"Total a Receber: R$ "_s, this);
    lbValor = new QLabel(u"0,00"_s, this);
    lbValor->setObjectName(u"lbValor"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(DBGrid1);
    auto *t = new QHBoxLayout;
    t->addStretch();
    t->addWidget(lbTotal);
    t->addWidget(lbValor);
    l->addLayout(t);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &Tf_inffinanc::dataDigitada);
}

void Tf_inffinanc::Preparar(const QDate &dia, ModoDoDetalhe modo)
{
    m_modo = modo;
    try {
        m_linhas = DetalheDoDia(m_contexto.DM().Conexao(), modo, dia);
    } catch (const Error &e) {
        MensagemDoErro(e);
        m_linhas.clear();
    }
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    // With no rows there is nothing to edit, so the flag is false even for an administrator; this
    // also protects the selection of row 0 further down.
    m_podeAlterar = (d.administrador() || d.possui(DireitoDoDetalhe(modo))) && !m_linhas.isEmpty();
    // setItem raises cellChanged as well. Without this flag, filling the grid would be taken for
    // typed dates and written to the database.
    m_preenchendo = true;
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaDoDetalhe &x = m_linhas[r];
        const QStringList t{x.descricao, x.titulo, x.parcela, x.valor.toString(2), x.vencimento.toString(u"dd/MM/yyyy"_s)};
        for (int c = 0; c < t.size(); ++c)
            DBGrid1->setItem(r, c, Celula(t[c], m_podeAlterar && c == ColVencimento));
    }
    m_preenchendo = false;
    if (m_podeAlterar) {
        lbTotal->setText(RotuloDoTotal(modo));
        lbValor->setText(TotalDoDetalhe(modo, m_linhas).toString(2));
        DBGrid1->setCurrentCell(0, ColVencimento);
    }
    setWindowTitle(TituloDoDetalhe(modo));
}

// Handles a date typed by the user; changes made by code, other columns and rows outside the list
// are dropped. A blank date becomes an error and takes the same path as an invalid one.
void Tf_inffinanc::dataDigitada(int r, int c)
{
    if (m_preenchendo || c != ColVencimento || r < 0 || r >= m_linhas.size() || !m_podeAlterar)
        return;
    const QString texto = DBGrid1->item(r, c)->text();
    try {
        const std::optional<QDate> nova = LerData(texto, u"VENCIMENTO"_s);
        if (!nova)
            throw Error(u"Informe a data."_s);
        // Marked before writing: a failing write still makes the caller look again.
        m_alterou = true;
        AlterarDataDoDetalhe(m_contexto.DM().Conexao(), m_modo, m_linhas[r], *nova);
        // Updated only after the write has succeeded, so on failure the list still holds the
        // earlier date, which is put back in the cell.
        m_linhas[r].vencimento = *nova;
    } catch (const Error &e) {
        MensagemDoErro(e);
        m_preenchendo = true;
        DBGrid1->item(r, c)->setText(m_linhas[r].vencimento.toString(u"dd/MM/yyyy"_s));
        m_preenchendo = false;
    }
}

} // namespace vx::finance::forms
