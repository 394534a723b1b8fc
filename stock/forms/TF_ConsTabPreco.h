#pragma once

#include "core/util/QtForward.h"
#include "stock/products/ConsultaDaTabelaDePreco.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Tabela de Preço": the active, priced products with the price of a chosen
// table (the retail or wholesale price plus or minus its rate), printed as a
// graphic table in two layouts or on a dot-matrix printer, or exported. The
// list is edited in memory only ("Excluir" drops a row from what is printed).
class TF_ConsTabPreco : public QDialog
{
public:
    explicit TF_ConsTabPreco(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    const QList<ProdutoDaTabela> &Lista() const { return m_lista; }

    QComboBox *cbtab = nullptr, *cbgru = nullptr, *cbsubgrupo = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr, *Edit1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *Imagem = nullptr, *Retrato = nullptr;
    QCheckBox *cbatacado = nullptr, *sldsn = nullptr, *CheckBox1 = nullptr, *CheckBox2 = nullptr,
              *cbimpsaldo = nullptr;
    QDateTimeEdit *DateTimePicker1 = nullptr;
    QLabel *lbTotal = nullptr;
    QTableWidget *grade = nullptr;
    QPushButton *btOk = nullptr, *btExcluir = nullptr, *btImprimir = nullptr, *btExcel = nullptr, *btFechar = nullptr;

    void Listar();
    void Excluir();
    void Imprimir();
    void Excel();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void escolherTabela();
    void preencherSubgrupos(); // those of the chosen group, or all
    void preencherSubgrupos(std::optional<qint64> grupo);
    bool atacado() const;

    shell::IContextoDoMenu &m_contexto;
    QList<ProdutoDaTabela> m_lista;
    QList<qint64> m_tabelas, m_grupos, m_subgrupos; // codes, index for index with the entries
    bool m_aberta = false;
    // The table and group entries the list was made with (empty for none):
    // the printed heads name what the listed prices came from.
    QString m_tabelaListada, m_grupoListado;
    bool m_atacadoListado = false; // the listed prices are the wholesale ones
    QString m_tituloRetrato = QStringLiteral("TABELA DE PREÇO ");
    int m_listras = 0; // striped lines printed so far: the next print goes on from them
};

} // namespace vx::stock
