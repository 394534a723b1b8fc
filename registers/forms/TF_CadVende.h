#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/CadastroDeVendedores.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class TeclasDoCadastro;

// "Cadastro de Vendedores": the salespeople, their commission, company,
// remote-access login and picture. After a save the remote-access login is
// registered at the platform on a worker; its failure is told after the
// save's message, and the row stays saved.
class TF_CadVende final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadVende(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_CadVende() override;

    // The registry the worker asks; by default the platform's, with the
    // installation's settings.
    using FabricaDoRegistro = std::function<std::unique_ptr<IRegistroDeAcessos>()>;
    void DefinirRegistro(FabricaDoRegistro fabrica) { m_fabrica = std::move(fabrica); }
    // A registry step is running on its worker.
    bool RegistrandoAcesso() const { return m_registrando > 0; }

    void Novo();          // "Novo" and showing the window
    void CodigoExit();    // leaving "Código"
    void SalvarClick();   // "Salvar"
    const Vendedor &vendedor() const { return m_vendedor; }

    QLineEdit *edCodigo = nullptr, *edNome = nullptr, *edSenha = nullptr, *edMeta = nullptr, *edSetor = nullptr,
              *edRamal = nullptr, *edDDD = nullptr, *edEmail = nullptr, *edIntegral = nullptr,
              *edRecebimento = nullptr, *edNaVenda = nullptr, *edUserVpn = nullptr, *edSenhaVpn = nullptr,
              *edImgPerf = nullptr, *edEmpresa = nullptr;
    QCheckBox *chkAtivo = nullptr, *chkNaoSoma = nullptr, *chkExterno = nullptr;
    QButtonGroup *rgTipoComissao = nullptr;
    QPushButton *btCodigo = nullptr, *btEmpresa = nullptr, *btProcurar = nullptr, *btVisualizar = nullptr,
                *btNovo = nullptr, *btSalvar = nullptr, *btFechar = nullptr;

signals:
    void AcessoRegistrado();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostrar();
    void recalcular();
    void consultarVendedor();
    void consultarEmpresa();
    void registrarAcesso(const TRegistroVendedor &v);

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    Vendedor m_vendedor;
    FabricaDoRegistro m_fabrica;
    int m_registrando = 0;
    bool m_mostrado = false;
};

} // namespace vx::registers
