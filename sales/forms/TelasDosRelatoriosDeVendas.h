#pragma once

// The managers' sales-order report screens: customers, buyer commissions,
// rankings, billing by supplier, customer, district, city and salesperson,
// products by customer, unblocked orders and the two sales charts.

#include "core/dm/ModeloPaginado.h"
#include "core/util/QtForward.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"
#include "sales/reports/ComissaoDeCompradores.h"
#include "sales/reports/RankingDeVendas.h"
#include "sales/reports/RelatorioDeClientes.h"

#include <functional>
#include <optional>

#include <QDate>
#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
}

namespace vx::sales {

class ConsultaNoF2;

void setupRelatoriosDeVendasScreens(shell::RegistroDeTelas &registry);

// "Relatório de Clientes / Associados".
class TF_ConsRelCli final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsRelCli(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Visualizar();
    void Excel();
    void CorrigirCidade();
    // The city, salesperson and district lists back to their blank entry
    // alone, as on show; each reads its entries when it drops down.
    void PreencherListas();

    QLineEdit *edConvenio, *edNomeIni, *edNomeFim, *edCodIni, *edCodFim, *edDe, *edAte, *edMes, *edDia;
    QLabel *lbConvenio;
    QComboBox *cbCidade, *cbVendedor, *cbBairro;
    QCheckBox *ckLimite, *ckValidade, *ckInativos, *ckZebrado, *ckCpf;
    QRadioButton *rbTodos, *rbNormal, *rbAtacadista, *rbFisica, *rbJuridica, *rbPessoaTodos;
    QRadioButton *rbCodigo, *rbNome, *rbBairro, *rbDiaMes, *rbResumido, *rbDetalhado;
    QPushButton *btVisualizar, *btExcel, *btFechar, *btCidade;
    ModeloPaginado *qrel, *qexp;
    // The new city's name; tests answer it.
    std::function<std::optional<QString>(const QString &titulo, const QString &rotulo)> pergunta;

private:
    relatorios::FiltroDeClientes filtro() const;
    shell::IContextoDoMenu &m_contexto;
};

// "Comissão de Compradores".
class Tf_comcomp final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_comcomp(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Pesquisar();       // "OK"
    void SalvarPercentual(); // "Salvar" of the group
    void Incluir();
    void Alterar();
    void Excluir();
    void Extrato();
    const relatorios::ExtratoDaComissao &Resultado() const { return m_extrato; }

    QLineEdit *edCliente, *edDe, *edAte, *edPercentual;
    QLabel *lbNome, *lbAnterior, *lbDebito, *lbCredito, *lbPeriodo, *lbAtual;
    QLabel *lbPedido, *lbEmissao, *lbVendedor, *lbTotal, *lbComissao;
    QComboBox *cbEmpresa, *cbIndicador;
    QTableWidget *grade;
    QPushButton *btOk, *btIncluir, *btAlterar, *btExcluir, *btExtrato, *btItens, *btSalvar, *btCancelar, *btFechar;
    QPushButton *btCliente; // "F2": the customer lookup

protected:
    // F4 in the grid goes to the percentage; Enter there to "Salvar", or
    // "Cancelar" when saving is not allowed.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void abrirPagamento(bool inclusao);
    const relatorios::LancamentoDaComissao *atual() const;
    void mostrarAtual();
    relatorios::FiltroDaComissao filtro() const;
    shell::IContextoDoMenu &m_contexto;
    relatorios::ExtratoDaComissao m_extrato;
    ConsultaNoF2 *m_clientes = nullptr;
    bool m_pesquisou = false;
};

// "Pagamento": one entry of the bonus account, with its receipt.
class Tf_pgcomcomp final : public QDialog
{
    Q_OBJECT
public:
    Tf_pgcomcomp(shell::IContextoDoMenu &contexto, relatorios::PagamentoDaComissao pagamento, QWidget *dono = nullptr);
    void Confirma();

    QLineEdit *edData, *edHistorico, *edValor, *edStatus;
    QPushButton *btConfirma, *btCancelar;

private:
    shell::IContextoDoMenu &m_contexto;
    relatorios::PagamentoDaComissao m_pagamento;
};

// "Ranking de Vendas".
class TF_Ranking final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Ranking(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void Consultar();
    void Grafico();
    void Imprimir();
    const relatorios::RankingDeVendas &Resultado() const { return m_ranking; }

    QLineEdit *edDe, *edAte;
    QComboBox *cbLoja;
    QRadioButton *rbAmbos, *rbInterno, *rbExterno;
    QTableWidget *grade;
    QLabel *lbTotal;
    QPushButton *btOk, *btGrafico, *btImprimir, *btFechar;
    // "Imprimir" prints at once, with no preview.
    telas::ImpressaoDireta imprimir = telas::ImpressoraPadrao();

private:
    shell::IContextoDoMenu &m_contexto;
    relatorios::RankingDeVendas m_ranking;
};

// "Faturamento por Fornecedor".
class TF_RelFatFor final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_RelFatFor(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void Consultar();
    void Imprimir();

    QComboBox *cbEmpresa;
    QLineEdit *edDe, *edAte;
    QTableWidget *grade;
    QLabel *lbFornecedores, *lbVendas, *lbDevolucoes, *lbFinal;
    QPushButton *btOk, *btImprimir, *btFechar;

private:
    shell::IContextoDoMenu &m_contexto;
    relatorios::FaturamentoPorFornecedor m_resultado;
};

// "Pedidos desbloqueados".
class Tf_ConsDesb final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_ConsDesb(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void Ok();
    void Itens();
    void Imprimir();
    void Exportar();

    QComboBox *emp;
    QLabel *lbEmp1;
    QLineEdit *Edit1, *ini, *fin;
    QTabWidget *PageControl1;
    QTableView *grades[2];
    ModeloPaginado *consultas[2];
    QPushButton *BitBtn2, *btItens, *btImp, *btExcel, *btFechar;

private:
    void consultar(int pagina, bool comPedido);
    shell::IContextoDoMenu &m_contexto;
};

// "Ítens da Venda": an order's lines against their minimum prices.
class TFrmItensPedBloq final : public QDialog
{
    Q_OBJECT
public:
    TFrmItensPedBloq(shell::IContextoDoMenu &contexto, qint64 pedido, int empresa, QWidget *dono = nullptr);
    QTableWidget *grade;
    QLabel *lbQtde;
    QPushButton *btFechar;
};

// "Vendas do Item": the customers who ordered a product.
class Tfrmprodcliente final : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmprodcliente(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tfrmprodcliente() override;
    void Consultar();
    void Imprimir();
    void ProdutoInformado();

    QLineEdit *edDe, *edAte, *edtcditem;
    QLabel *lbDescricao;
    QTableView *grade;
    ModeloPaginado *qview;
    QPushButton *btConsultar, *btImprimir, *btFechar;
    QPushButton *btProduto; // "F2" beside the product's code

private:
    shell::IContextoDoMenu &m_contexto;
    QString m_unidade;
};

// "Faturamento - Por Cliente".
class Tf_RankingCli final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_RankingCli(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void Ok();
    void Itens();
    void Imprimir();

    QComboBox *cbven, *cbcid, *cbbairro;
    QLineEdit *ini, *fin;
    QRadioButton *rbTotal, *rbQtde, *rbCidade, *rbBairro;
    QTabWidget *abas;
    QTableView *grade, *gradeItens;
    ModeloPaginado *qview, *qit;
    QLabel *lbCliente, *lbSaldo, *lbPreco, *lbUltimo, *lbClientes, *lbTotal;
    QPushButton *btOk, *btImprimir, *btFechar;

private:
    void LimparItens();
    shell::IContextoDoMenu &m_contexto;
    // The period of the ranking shown: its customers' items are read over it.
    QDate m_de, m_ate;
};

// "Faturamento por Bairro" and "Faturamento por Cidade".
class TF_RelFatBai final : public QDialog
{
    Q_OBJECT
public:
    TF_RelFatBai(shell::IContextoDoMenu &contexto, bool porCidade, QWidget *dono = nullptr);
    void Ok();
    void Imprimir();
    void Corrigir();

    QComboBox *cbemp, *cbcid;  // cbcid is "U.F" on the city screen
    QLineEdit *ini, *fin;
    QList<QRadioButton *> ordem;
    QTableView *grade;
    ModeloPaginado *qview;
    QLabel *lbPedidos, *lbClientes, *lbTotal;
    QPushButton *btOk, *btImprimir, *btFechar, *btCorrigir;
    std::function<std::optional<QString>(const QString &titulo, const QString &rotulo)> pergunta;

protected:
    void showEvent(QShowEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
    bool m_porCidade;
};

// "Reletório Cliente por Vendedor".
class TF_RelCliVend final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_RelCliVend(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void OkClientes();
    void OkFaturamento();
    void Imprimir();
    void Itens();
    void CancelarPedido();
    // "Com%" or "Vend" typed over a billing row: the order's commission
    // stored again; the row's new percentage, salesperson and commission,
    // none when refused.
    std::optional<QVariantMap> CorrigirComissao(int linha, const QString &percentual, const QString &vendedor);

    QComboBox *cbvendedor, *cbcid, *cbbairro, *cbfiltro;
    QLineEdit *ini, *fin;
    QTabWidget *abas;
    QTableView *grade, *grade2;
    ModeloPaginado *qview, *qview2;
    QLabel *lbfiltro;
    QPushButton *btOk1, *btOk2, *btItens, *btCancelarPed, *btImprimir, *btSair;

protected:
    // F5 in the billing grid: "F5 Itens".
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::sales
