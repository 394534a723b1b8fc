#pragma once

#include "core/util/QtForward.h"
#include "devices/scale/CadastroDePdv.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::devices::forms {

// "Configurações de PDV...": the register of sales terminals of the
// logged company.
class Tf_confpdv : public QDialog
{
public:
    Tf_confpdv(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLineEdit *edCodigo, *edPdv, *edDataAtualizar, *edDataAtualizado, *edVendedor, *edObs, *edUltCarga, *edUsuCarga,
        *edDiretorio;
    QLabel *lbVendedor;
    QPushButton *btConsultaPdv, *btConsultaVendedor, *btNovo, *btSalvar, *btExcluir, *btFechar;

    void btNovoClick();
    void edCodigoExit();
    void edVendedorExit();
    void btSalvarClick();
    void btExcluirClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mostrar(const Pdv &p);
    Pdv lerCampos() const;
    void consultarPdv();
    void consultarVendedor();

    shell::IContextoDoMenu &m_contexto;
    CadastroDePdv m_cadastro;
    Pdv m_atual;
    bool m_alterado = false;
    bool m_aberta = false;
};

} // namespace vx::devices::forms
