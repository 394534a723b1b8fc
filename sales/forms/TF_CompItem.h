#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/entry/FormulacaoDoItem.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace vx::sales {

// Where the formulation dialog finds raw materials: the order screen's item
// lookup (code, barcode or factory code, the register company chosen), its
// description search, and the password release of an item sold only so.
struct FontesDaFormulacao
{
    std::function<pedidos::ItemDaConsulta(const QString &codigo, int empresaDoCadastro)> localizar;
    std::function<QList<pedidos::ItemDaConsulta>(const QString &texto)> pesquisar;
    std::function<bool()> liberarComSenha;
    // Where raw materials are asked of other stores: what each store is
    // asked of the raw material just taken (the dialog between stores).
    std::function<QList<pedidos::PedidoALoja>(const pedidos::LinhaDaFormula &)> requisitar;
    // The formulation log's line of a stage ("FormShow", "FormClose") with
    // the number of rows the formula holds then.
    std::function<void(const QString &etapa, qsizetype componentes)> registrar;
};

// "FORMULAÇÃO DO PRODUTO": the raw materials of a produced order row,
// edited in memory. A code in `DBEdit1` (Enter) or a description in
// `DBEdit2` (Enter or Down, then Enter, "1" or "2" in the results) takes a
// raw material; its quantity and (with the right) price are typed and Enter
// posts it under the posting rules. Delete removes a row of the grid; F4
// goes to "(F4) Concluir"; Esc in the code or description field closes.
// However it closes, the caller takes `formula()` as it stands.
class TF_CompItem final : public QDialog
{
    Q_OBJECT
public:
    TF_CompItem(FontesDaFormulacao fontes, pedidos::DireitosDaFormulacao direitos, bool alteraPreco,
                int empresaLogada, QWidget *parent = nullptr);

    // The formula it starts from, the produced row's description and unit,
    // and the register companies of the "Empresa Cad:" box.
    void Preparar(const QList<pedidos::LinhaDaFormula> &formula, const QString &deitem, const QString &und,
                  const QList<int> &empresas);
    const QList<pedidos::LinhaDaFormula> &formula() const { return m_formula; }
    bool EmPesquisa() const { return m_pesquisa; }

    void DBEdit1Exit();      // the raw material of the typed code
    void Pesquisar();        // the description search
    void Postar();           // the pending row under the posting rules
    void TomarDaPesquisa(bool minimo);
    void ExcluirLinha();

    QLabel *lbdeitem, *lbund, *DBText2, *lbPreco, *lbMinimo, *lbPromocao, *lbSaldo, *lbCusto;
    QComboBox *cbempcad;
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit4, *DBEdit5;
    QTableWidget *DBGrid1;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void tomar(const std::variant<pedidos::LinhaDaFormula, QString> &r, const pedidos::ItemDaConsulta &q,
               bool daPesquisa);
    void recusar(const QString &mensagem);
    void mostrarFormula();
    void mostrarResultados();
    void mostrarPrecos(const pedidos::LinhaDaFormula &l);
    // The price labels follow the grid's current row: minimum, price,
    // promotion and "Saldo" (the row's quantity in the formula, the free
    // balance in the results), and the cost in the results.
    void precosDaLinhaAtual(int linha);
    // A formula row's cells: quantity and price (with the right) are typed
    // in the grid and posted under the posting rules.
    void preencherLinhaDaFormula(int linha);
    void editarCelula(QTableWidgetItem *celula);
    void refazerGrade(); // the grid again after a row left it
    void limparEntrada();

    FontesDaFormulacao m_fontes;
    pedidos::DireitosDaFormulacao m_direitos;
    int m_empresaLogada = 0;
    QList<pedidos::LinhaDaFormula> m_formula;
    std::optional<pedidos::LinhaDaFormula> m_pendente;
    QList<pedidos::ItemDaConsulta> m_resultados;
    QString m_descricaoAnterior;
    bool m_pesquisa = false;
    bool m_fechando = false; // the labels stop following the grid
    bool m_montando = false; // the grid is being filled: no cell is typed
    bool m_refazerGrade = false;
};

} // namespace vx::sales
