#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/EntregasPendentes.h"
#include "sales/reports/PedidosPendentes.h"

#include <QDialog>
#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Pedidos Pendentes" (a tab of the main form): orders in instalments that
// their titles do not cover, handed one by one to the invoicing.
class TF_PedNFat final : public QWidget
{
    Q_OBJECT
public:
    explicit TF_PedNFat(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Atualizar();   // "&Atualizar" and F5
    void Faturar();     // "Faturar": the invoicing in mode 1, then the list again
    void Imprimir();    // "Imprimir"

    QTableWidget *grade;
    QPushButton *btAtualizar, *btFaturar, *btImprimir, *btSair;
    const QList<relatorios::PedidoNaoFaturado> &Pedidos() const { return m_pedidos; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<relatorios::PedidoNaoFaturado> m_pedidos;
};

// ".:: Consulta de Recibos Emitidos".
class Tf_ConsRecibos final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_ConsRecibos(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Pesquisar();   // "OK"
    void Imprimir();    // "Imprimir"

    QLineEdit *edCliente, *edRecibo, *edDe, *edAte;
    QRadioButton *rbEmissao, *rbCliente, *rbRecibo;
    QTableWidget *grade;
    QPushButton *btOk, *btImprimir, *btFechar;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<relatorios::ReciboEmitido> m_recibos;
};

// "Relação de Itens com Entregas Pendentes" and its orders per product.
class TF_NaoEntregue final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_NaoEntregue(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Consultar();   // "OK"
    void Detalhes();    // "Detalhes"
    void Excel();       // "Excel"

    QLineEdit *cbemp3, *cli, *Edit2, *Edit1, *Edit4, *Edit3, *ini3, *fin3, *Edit8, *editfab;
    // The "F2" buttons beside the code fields: Empresa, Cliente, Vendedor,
    // Fornecedor, Produto and Grupo.
    QPushButton *btEmpresa, *btCliente, *btVendedor, *btFornecedor, *btProduto, *btGrupo;
    // "Pgto" and "Tipo:" are read again for the period each time they drop down.
    QComboBox *cbpgto, *cbtipo, *cbdep;
    QTableWidget *grade;
    QLabel *lbItens;
    QPushButton *BitBtn5, *BitBtn3, *BitBtn1, *BitBtn2;
    // The order list of the last "Detalhes" (Tf_DetNaoEntr).
    QDialog *detalhes = nullptr;
    QTableWidget *gradeDetalhes = nullptr;

private:
    relatorios::FiltroDePendentes filtro() const;
    void preencherPagamentos();
    void preencherTipos();

    shell::IContextoDoMenu &m_contexto;
    QList<relatorios::ItemPendente> m_itens;
};

} // namespace vx::sales
