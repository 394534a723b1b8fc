/*
 * Fills a combo box with the price tables read from the database and hands the chosen one to the
 * sale. The list in memory and the combo rows share one order, so a row number is enough to find
 * its table. The sale changes only through the save button, and a null sale is accepted
 * throughout.
 */
#include "sales/forms/TF_PDVDefineTab.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "sales/counter/VendaDoPdv.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::sales {

TF_PDVDefineTab::TF_PDVDefineTab(shell::IContextoDoMenu &contexto, VendaDoPdv *venda, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_venda(venda)
{
    setObjectName(QStringLiteral("F_PDVDefineTab"));
    setWindowTitle(QStringLiteral("Definir Tabela de Preços"));
    resize(343, 114);
    const QColor fundo = m_contexto.EstiloAtual().BackgroundColor;
    if (fundo.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, fundo);
        setPalette(p);
        setAutoFillBackground(true);
    }
    auto *lay = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Tabela:"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    linha->addWidget(ComboBox1, 1);
    lay->addLayout(linha);
    Button1 = new QPushButton(QStringLiteral("Salvar e Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    lay->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TF_PDVDefineTab::Button1Click);
    // Fills the combo box, so it has to come after the box is created.
    FormShow();
}

void TF_PDVDefineTab::FormShow()
{
    ComboBox1->clear();
    try {
        m_tabelas = TabelasDePreco(m_contexto.DM().Conexao());
    } catch (const Error &erro) {
        // A failed read still leaves one row to choose, with code 0; saving then gives the sale
        // that entry.
        m_tabelas = {TabelaDePreco{0, QStringLiteral("Tabela Indefinida"), {}, {}}};
        MensagemOK(QStringLiteral("Não foi possível ler as tabelas de preços: ") + erro.message());
    }
    // The first row stays selected when there is no sale or its table is not in the list.
    int atual = 0;
    for (int i = 0; i < m_tabelas.size(); ++i) {
        ComboBox1->addItem(m_tabelas.at(i).entrada());
        // Opening the window again shows the table the sale already has,
        // so closing it unchanged keeps that table.
        if (m_venda && m_tabelas.at(i).codtab == m_venda->tabelaDePreco().codtab)
            atual = i;
    }
    ComboBox1->setCurrentIndex(atual);
}

TabelaDePreco TF_PDVDefineTab::escolhida() const
{
    const int i = ComboBox1->currentIndex();
    // With three tables, row 2 gives the third; an empty combo box reports -1 and gives a
    // default-constructed table.
    return i >= 0 && i < m_tabelas.size() ? m_tabelas.at(i) : TabelaDePreco{};
}

void TF_PDVDefineTab::Button1Click()
{
    if (m_venda)
        m_venda->definirTabelaDePreco(escolhida());
    accept();
}

} // namespace vx::sales
