#pragma once

#include "core/util/QtForward.h"
#include "stock/products/IntegracaoItemCliente.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Integração de Itens com Clientes": the codes and descriptions under
// which customers know one product; the list is kept until "&Salvar".
class Tf_intitemcli : public QDialog
{
    Q_OBJECT

public:
    Tf_intitemcli(shell::IContextoDoMenu &contexto, int cditem, int empitem, QWidget *dono = nullptr);

    void NovoClick();
    void SalvarClick();
    void MaisClick();    // "+"
    void MenosClick();   // "-": the current link leaves the list (and the database on "&Salvar")
    void AlterarClick();
    void edtcdcliExit();

    QComboBox *cbempcad = nullptr;
    QLineEdit *edtcdcli = nullptr, *edtdecli = nullptr, *edtempcli = nullptr, *Edit3 = nullptr, *edtcditcli = nullptr;
    QPushButton *btnNovo = nullptr, *btnSalvar = nullptr, *btnFechar = nullptr, *btnAlterar = nullptr,
                *btnMais = nullptr, *btnMenos = nullptr, *sbPesquisar = nullptr;
    QTableWidget *DBGrid1 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrar();
    void pesquisar();

    shell::IContextoDoMenu &m_ctx;
    int m_cditem, m_empitem;
    QList<VinculoItemCliente> m_vinculos, m_removidos;
};

} // namespace vx::stock
