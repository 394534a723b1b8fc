#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/CadastroDeEquipamentos.h"
#include "registers/forms/ControlesDaOS.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro de Acessório para Equipamento": one accessory on screen, found
// by "F2", typed in as a new one, saved, or deleted. After a save `chave`
// holds the key saved; with `fecharAoSalvar` (the equipment form's "Novo"),
// or handed to a lookup, the save also closes the register, accepted.
class Tf_acessorioEquipamento final : public CadastroDaOS
{
    Q_OBJECT
public:
    explicit Tf_acessorioEquipamento(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void btNovoClick() override;
    void btSalvarClick() override;
    void btExcluirClick() override;
    // The accessory `autocod` on screen, for editing.
    void Carregar(int autocod);

    int chave = 0;
    bool fecharAoSalvar = false;
    QLineEdit *dbDescricao = nullptr;
    QPushButton *btF2 = nullptr;

private:
    int m_autocod = 0;       // the accessory on screen; 0: a new one
    bool m_editando = false; // a description typed or an accessory loaded: "&Salvar" acts
};

// "Cadastro de Equipamento": equipment descriptions of the service orders
// with their brand, model and accessories.
class Tf_equipamento final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_equipamento(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_equipamento() override;

    void NovoClick();
    void PesquisarClick();
    void cbMarcaChange();
    void MaisClick();
    void NovoAcessorioClick();
    void MenosClick();
    void SalvarClick();
    void ExcluirClick();

    const Equipamento &atual() const { return m_equipamento; }

    QLineEdit *dbDescricao = nullptr;
    QComboBox *cbMarca = nullptr, *cbModelo = nullptr;
    QTableWidget *sgAcessEquip = nullptr;
    QPushButton *btF2 = nullptr, *btMais = nullptr, *btMenos = nullptr, *btNovoAcessorio = nullptr, *btNovo = nullptr,
                *btSalvar = nullptr, *btExcluir = nullptr, *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostrar();
    void mostrarAcessorios();
    void carregarModelos(int cdMarca);
    void adicionar(int codigo);
    CadastroDeEquipamentos cadastro();

    shell::IContextoDoMenu &m_contexto;
    Equipamento m_equipamento;
    bool m_primeiraVez = true;
    // A new record untouched (nothing typed, chosen or listed) is not saved:
    // "Salvar" on it does nothing, as on a form just opened.
    bool m_alterado = false;
    bool m_mostrando = false;
};

} // namespace vx::registers
