#pragma once

#include "core/util/QtForward.h"
#include "stock/purchasing/ConsultaDeEntradas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Consulta de Entradas": the entered notes by filters with their totals, a
// note's mirror (values, lines, instalments), the correction of four fiscal
// values in the list, and the repairs of a note: deletion, the stock check
// and the reversal of what the check posted.
class Tf_ConsNfC : public QDialog
{
public:
    explicit Tf_ConsNfC(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void BitBtn1Click();          // "OK"
    void btnExcluirClick();       // "Excluir"
    void btnEstoqueClick();       // "Conferir Lançamento"
    void btnReverterEstoqueClick(); // "Reverter Lançamento"
    void AtualizaBotoesDeEstoque();
    // "Listagem": the notes' listing; "Espelho" (the mirror page): the
    // note's full mirror, or the summary one with "Resumido".
    void BitBtn4Click();
    // F2 beside "Empresa", "Código" and "Fornecedor": the lookup into `campo`.
    void Procurar(QLineEdit *campo);

    const ResultadoDaConsultaDeEntradas &Resultado() const { return m_resultado; }
    const NotaConsultada *NotaAtual() const;

    QCheckBox *CheckBox2 = nullptr, *CheckBox1 = nullptr;
    QLineEdit *Edit2 = nullptr, *cditem = nullptr, *Edit1 = nullptr, *ini = nullptr, *fin = nullptr, *nota = nullptr,
              *cfop = nullptr;
    QLabel *lbemp = nullptr, *qtd = nullptr, *totnf = nullptr, *lbtotal = nullptr, *lbMatUsoCons = nullptr,
           *lbEspelho = nullptr;
    QComboBox *cb = nullptr, *cbempcad = nullptr;
    QRadioButton *rbEmissao = nullptr, *rbChegada = nullptr, *rbFornecedor = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBCtrlGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *btnExcluir = nullptr, *btnEstoque = nullptr, *btnReverterEstoque = nullptr,
                *btFechar = nullptr, *BitBtn4 = nullptr, *BitBtn6 = nullptr, *btF2Empresa = nullptr,
                *btF2Produto = nullptr, *btF2Fornecedor = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void mostrarLista();
    void dsDataChange();
    void PageControl1Change(int pagina);
    void celulaAlterada(int linha, int coluna, const QString &texto);
    void localizarPorLetra(QChar letra);
    bool podeExcluir() const;

    shell::IContextoDoMenu &m_contexto;
    ResultadoDaConsultaDeEntradas m_resultado;
    bool m_mostrando = false;
};

} // namespace vx::stock
