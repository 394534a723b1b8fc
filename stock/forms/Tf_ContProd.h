#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ControleDeProducao.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>

#include <exception>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class CamposDeCodigo;

// "Controle de Produção", the tab "Produção": the orders in production
// with their counters, items and the reprint. It refreshes itself on a
// worker with its own connection every 61 ticks of a second while its tab
// is in front.
class Tf_ContProd : public QWidget
{
public:
    explicit Tf_ContProd(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_ContProd() override;

    void Consultar();
    void SegundaVia();
    // "E": the order's manufacturing order through the graphic order report.
    void ImprimirSeparacao();
    // One tick of the refresh timer.
    void Tique();
    // The filter as the fields and the rights make it.
    FiltroDaProducao Filtro();
    const QuadroDeProducao &Quadro() const { return m_quadro; }
    bool Atualizando() const { return m_atualizacao.isRunning(); }
    int Contador() const { return m_contador; }

    QComboBox *cbemp = nullptr, *tipoData = nullptr, *st = nullptr, *cbven = nullptr, *tipo = nullptr, *cond = nullptr,
              *cbcidade = nullptr, *cbempcad = nullptr;
    QLineEdit *ini = nullptr, *fin = nullptr, *ped = nullptr, *ordcomp = nullptr, *Edit1 = nullptr, *item = nullptr;
    QLabel *lb_cli = nullptr, *lbsep = nullptr, *lbprod = nullptr, *lbentreg = nullptr, *nrpeds = nullptr,
           *lbobs = nullptr;
    QRadioButton *porPedido = nullptr, *porCliente = nullptr, *porVendedor = nullptr;
    QCheckBox *chkMostrarJaEntreue = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn4 = nullptr, *BitBtn7 = nullptr, *BitBtn8 = nullptr;
    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QMenu *pm = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    DireitosDoQuadro direitos() const;
    QList<CodigoEDescricao> vendedoresDoPeriodo(Session &session) const;
    // `automatica`: laid by the automatic refresh, whose failures stay silent.
    void aplicar(const QuadroDeProducao &quadro, bool automatica = false);
    void ordemAtual(bool automatica = false);
    void atualizacaoFalhou(const std::exception &e);
    const OrdemDeProducao *atual() const;
    void clienteDigitado();
    void pedidoDigitado();
    void popup(const QString &acao);
    void enderecoDeEntrega();
    void detalheDoPagamento();
    void formula();
    void notasDoItem();

    shell::IContextoDoMenu &m_contexto;
    CamposDeCodigo *m_campos = nullptr;
    QuadroDeProducao m_quadro;
    QList<ItemDaProducao> m_itens;
    QTimer m_relogio;
    int m_contador = 0;
    // What a refresh brings back: the list, or the failure it met. The
    // failure travels as a value so that waiting for the worker (as the
    // screen closes) never rethrows it.
    struct Atualizacao
    {
        QuadroDeProducao quadro;
        std::exception_ptr falha;
    };
    QFutureWatcher<Atualizacao> m_atualizacao;
    // Set when the user queries after a refresh started (its worker still
    // reading, or done with its list not yet handed back): that refresh was
    // read with the older filter and must not replace the new list.
    bool m_atualizacaoVencida = false;
};

} // namespace vx::stock
