#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/recording/PedidoParaGravar.h"

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Representação" of the sale confirmation: the works site, the carrier and
// the consignee with their freight, transport mode and place of delivery,
// the sale kind and "Considerar data de entrega". Leaving a code shows its
// name; F2 (or the button beside it) looks it up; the carrier and consignee
// codes take digits and the comma only. Outside representative mode the
// carrier and "Considerar data de entrega" are hidden.
class PaginaDaRepresentacao final : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaDaRepresentacao(QWidget *dono = nullptr);

    // Each showing of the dialog: the order's customer (the works lookup is
    // his), the mode, and the works site and carrier codes cleared.
    void Preparar(shell::IContextoDoMenu &contexto, int cliente, bool representante);

    pedidos::RepresentacaoDoPedido Dados() const;

    void EdtObraExit();
    void dbedit2Exit();
    void EdtCodConsigExit();
    void ConsultarObra();
    void ConsultarTransportadora();
    void ConsultarConsignataria();
    void AbrirCadastroDeObras(); // `forn`
    // Entering a place-of-delivery list: the cities again, the first chosen.
    void PreencherCidades(QComboBox *lista);

    QLineEdit *EdtObra, *dbedit2, *EdtCodConsig;
    QLabel *LbObra, *lblTransportadora, *lblConsignataria;
    QLabel *lbObra; // "Obra", "Dest." when recyclables are collected
    QPushButton *btObra, *forn, *btTransportadora, *btConsignataria;
    QRadioButton *freteCif, *freteFob, *freteConsigCif, *freteConsigFob; // rgTipoFrete, rgTipoFreteConsig
    QComboBox *cmbTransporte, *cmbLocalEntregaTransp, *cmbTransporteConsig, *cmbLocalEntregaConsig, *cmbTipoVenda;
    QCheckBox *CheckBox2;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString nomeDoFornecedor(const QString &codigo) const;
    // The carrier's or the consignee's lookup among the active suppliers.
    void consultarFornecedor(QLineEdit *caixa, QLabel *nome);

    shell::IContextoDoMenu *m_contexto = nullptr;
    int m_cliente = 0;
};

} // namespace vx::sales
