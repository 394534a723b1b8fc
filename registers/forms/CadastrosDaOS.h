#pragma once

#include "core/util/QtForward.h"
#include "registers/forms/ControlesDaOS.h"
#include "registers/service/CadastroDeServicos.h"
#include "registers/service/CadastroDeTecnicos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro Status": the statuses of order items and their three flags.
class Tf_status final : public CadastroDaOS
{
    Q_OBJECT
public:
    Tf_status(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void btNovoClick() override;
    void btSalvarClick() override;
    void btExcluirClick() override;
    void Carregar(int autocod);

    QLineEdit *dbDescricao = nullptr;
    QPushButton *btF2 = nullptr;
    QCheckBox *cbCalcular = nullptr;
    QCheckBox *cbExcluir = nullptr;
    QCheckBox *cbTrocaTecnico = nullptr;

private:
    StatusDaOS m_status;
};

// "Cadastro Serviço": the services an order can contain, with their products.
class Tf_servico final : public CadastroDaOSComLista
{
    Q_OBJECT
public:
    Tf_servico(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void btNovoClick() override;
    void btSalvarClick() override;
    void btExcluirClick() override;
    void btMaisClick() override;
    void btMenosClick() override;
    void Carregar(int autocod);
    // A product chosen for the list (by "+", or by a caller that knows it).
    void AdicionarProduto(int cdItem);

    QLineEdit *dbDescricao = nullptr;
    QPushButton *btF2 = nullptr;
    QTableWidget *sgItens = nullptr;

private:
    void Listar();
    Servico m_servico;
};

// "Cadastro de Técnico": the technicians, their specialities and passwords.
class Tf_tecnico final : public CadastroDaOSComLista
{
    Q_OBJECT
public:
    Tf_tecnico(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void btNovoClick() override;
    void btSalvarClick() override;
    void btExcluirClick() override;
    void btMaisClick() override;
    void btMenosClick() override;
    // Loads technician `autocod`; `senha` is what the prompt got: the
    // password box opens for a new password only when it matches.
    void Carregar(int autocod, const QString &senha);
    void AdicionarEspecialidade(int cdEsp);

    QLineEdit *edNome = nullptr;
    QPushButton *btF2 = nullptr;
    QLineEdit *edEndereco = nullptr;
    QLineEdit *edCelular = nullptr;
    QLineEdit *edConvencional = nullptr;
    QLineEdit *edComissao = nullptr;
    QLineEdit *edSenha = nullptr;
    QLineEdit *edEmail = nullptr;
    QCheckBox *cbAtivo = nullptr;
    QTableWidget *sgEspecialidade = nullptr;

private:
    void Listar();
    CadastroDeTecnicos cadastro();
    Tecnico m_tecnico;
};

// The password prompt "Senha do Técnico" ("Informe Sua Senha", typed as
// "*"): what was typed, or nothing when it was cancelled.
std::optional<QString> PerguntarSenhaDoTecnico(QWidget *dono);

} // namespace vx::registers
