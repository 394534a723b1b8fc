#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/FaturamentoERanking.h"
#include "sales/reports/ModeloDoRanking.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
struct GraficoDemonstrativo;
}

namespace vx::sales {

// "Faturamento e Ranking de Vendas": the period's sales ranked eight ways
// (supplier, customer, product, group, salesperson, city, payment form and
// type) with totals, cost, taxes, result and shares; drill-downs, charts,
// spreadsheet export and the purchase suggestion. The database does the
// sums; each consultation runs on a worker and can be cancelled, leaving
// the page as it was.
class Tf_Rentabilidade : public QWidget
{
    Q_OBJECT

public:
    Tf_Rentabilidade(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_Rentabilidade() override;

    // The pages in the screen's order.
    enum Aba { PorFornecedor, PorCliente, PorProduto, PorGrupo, PorVendedor, PorCidades, PorForma, PorTipo };

    QComboBox *cbemp = nullptr;
    QLineEdit *medtini = nullptr, *medtfin = nullptr;
    QTabWidget *PageControl1 = nullptr;

    // One page's controls (also found by their names).
    struct Pagina
    {
        QWidget *aba = nullptr;
        QPushButton *consultar = nullptr, *voltar = nullptr, *avancar = nullptr, *grafico = nullptr,
                    *excel = nullptr, *imprimir = nullptr, *sair = nullptr, *pedidoDeCompra = nullptr;
        QList<QPushButton *> detalhes;
        QCheckBox *porPeriodo = nullptr; // the salesperson page's chart over time
        QTableView *grade = nullptr;
        relatorios::ModeloDoRanking *modelo = nullptr;
        QHash<QString, QLabel *> totais; // by label name
        relatorios::TotaisDoFaturamento ultimos;
        relatorios::FiltroDoFaturamento filtro; // of the last consultation
    };
    Pagina &pagina(int aba) { return m_paginas[aba]; }

    // The field of a page by its name (edtven1, Edit8 …).
    QLineEdit *campo(const QString &nome) const;
    QCheckBox *naoConstar(int aba) const;

    // The handlers.
    void Consultar(int aba);
    void MoverPeriodo(int aba, int sentido);
    void Grafico(int aba);
    void Excel(int aba);
    void Detalhar(int aba, int detalhe);
    void SugerirCompra();
    void Imprimir(int aba);
    void btn1Click();

    // The chart colours by position (Windows colour values turned into RGB).
    static QColor Cor(int posicao);

    // The filter of a page as its fields stand; raises vx::Error with
    // "Data Inválida" or "Informe somente números!" when a field does not convert.
    relatorios::FiltroDoFaturamento Filtro(int aba, bool comNota) const;
    // The filter without the invoice condition; none when the boxes do not
    // make one (the message shown).
    std::optional<relatorios::FiltroDoFaturamento> FiltroSemNota(int aba) const;

    // Run before a drill-down dialog shows and instead of exec(), so tests
    // can act on it (null: modal).
    std::function<void(QDialog &)> mostrarDetalhe;
    // Asks the text of the grid search (".:: Pesquisa"); null: the input box.
    std::function<QString(const QString &rotulo)> pedirTexto;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void montar();
    void montarPagina(int aba);
    void consultarF2(const QString &nomeDoCampo);
    void nomeDoVendedor(const QString &nomeDoCampo);
    bool executar(const QString &mensagem, const std::function<void(Session &)> &trabalho);
    void mostrar(QDialog &d);
    // Reads `modelo` again ordered by its column `coluna`: the other way
    // when it is already ordered by it, else `primeiroDescendente`;
    // `porUnidade`: a member's items by unit (ConsultaDosItensPorUnidade).
    void OrdenarPeloTitulo(relatorios::ModeloDoRanking &modelo, relatorios::Dimensao dimensao,
                           const relatorios::FiltroDoFaturamento &filtro, int coluna, bool primeiroDescendente,
                           bool porUnidade = false);
    void graficoNoTempo(int aba, const QList<int> &linhas, shell::GraficoDemonstrativo &g);
    void listarCidades(QComboBox &lista);
    // The customer report: its options asked in the options dialog, then
    // previewed over the page's choices.
    void ImprimirClientes(const relatorios::FiltroDoFaturamento &f);
    // The salesperson report over the page's choices and its total.
    void ImprimirVendedores(int aba, const relatorios::FiltroDoFaturamento &f);
    QString rotuloDoPeriodo() const;

    shell::IContextoDoMenu &m_ctx;
    QList<Pagina> m_paginas;
    QHash<QObject *, QString> m_f2;          // field → its name (for the lookup)
    // The open drill-down's grid and its F10 move (modes 1 and 2).
    QObject *m_gradeDoDetalhe = nullptr;
    std::function<void()> m_moverItens;
};

} // namespace vx::sales
