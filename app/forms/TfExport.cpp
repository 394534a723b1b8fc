/*
 * Builds the export dialog and, on each OK, hands its model and its marked columns to the
 * spreadsheet export under a numbered name. ParaExcel does not close the dialog, so the same data
 * can be exported again under the next number.
 */
#include "app/forms/TfExport.h"

#include "app/forms/Aparencia.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/ExportacaoDePlanilha.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::app::forms {

// The model is kept by reference and read at each OK, so it must outlive the dialog; the column
// list is copied.
TfExport::TfExport(shell::IContextoDoMenu &contexto, const QAbstractItemModel &DataSet1, const QList<int> &colunas,
                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_dados(DataSet1), m_colunas(colunas)
{
    setObjectName(u"fExport"_s);
    setWindowTitle(u"Exportação de dados"_s);
    resize(300, 164);
    tela2 = new QLabel(this);
    tela2->setObjectName(u"tela2"_s);
    tela2->setScaledContents(true);
    tela2->setFixedHeight(48);
    const QPixmap icone(contexto.EstiloAtual().Icone);
    if (!icone.isNull())
        tela2->setPixmap(icone);
    auto *rotulo = new QLabel(u"Pasta"_s, this);
    edNomDst = new QLineEdit(this);
    edNomDst->setObjectName(u"edNomDst"_s);
    sbconfirmar = NovoBotao(this, u"sbconfirmar"_s, u"&OK"_s, Enter::Padrao);
    sbcancelar = NovoBotao(this, u"sbcancelar"_s, u"Cancelar"_s, Enter::Nunca);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(sbconfirmar);
    botoes->addWidget(sbcancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(tela2);
    l->addWidget(rotulo);
    l->addWidget(edNomDst);
    l->addLayout(botoes);
    connect(sbconfirmar, &QPushButton::clicked, this, &TfExport::ParaExcel);
    connect(sbcancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfExport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // Proposes a name while the box is empty, so a name typed earlier survives another showing.
    if (edNomDst->text().isEmpty())
        edNomDst->setText(u"Pasta1"_s);
}

void TfExport::ParaExcel()
{
    // Counted before the name is made, so the numbers start at 1. The counter is not put back when
    // an export comes to nothing: its number is used up.
    ++ContPlan;
    const QString planilha = shell::ExportacaoDePlanilha::NomeDaPlanilha(edNomDst->text().trimmed(), ContPlan);
    ExportaTabelaParaPlanilha(this, shell::ExportacaoDePlanilha::DoTfExport(m_dados, m_colunas), planilha, planilha);
}

} // namespace vx::app::forms
