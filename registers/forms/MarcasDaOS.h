#pragma once

#include "core/util/QtForward.h"
#include "registers/service/MarcasEModelos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro de Marca de Equipamentos".
class Tf_marca final : public QDialog
{
    Q_OBJECT
public:
    Tf_marca(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void btnNovoClick();
    void btnSalvarClick();
    void btnExcluirClick();
    // Leaving the description: the brand of exactly that text, or a blank one.
    void ProcurarDescricao();

    QLineEdit *edtDescricao = nullptr;
    QPushButton *btnF2 = nullptr;
    QPushButton *btnNovo = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    MarcaDeEquipamento m_marca;
};

// "Cadastro de Modelo".
class Tf_modelo final : public QDialog
{
    Q_OBJECT
public:
    Tf_modelo(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void btnNovoClick();
    void btnSalvarClick();
    void btnExcluirClick();
    void btnMarcaClick();
    void ProcurarDescricao();
    void PreencherMarcas();

    QLineEdit *edtDescricao = nullptr;
    QPushButton *btnF2 = nullptr;
    QComboBox *cbMarcas = nullptr;
    QPushButton *btnMarca = nullptr;
    QPushButton *btnNovo = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    ModeloDeEquipamento m_modelo;
};

// "Cadastro de Check List dos Acessórios": one list of items per type and model.
class Tf_CheckListAcessorio final : public QDialog
{
    Q_OBJECT
public:
    Tf_CheckListAcessorio(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void EscolherTipo();
    void EscolherModelo();
    void btnAdicionarClick();
    void btnRemoverClick();
    void btnSalvarClick();

    QComboBox *cbTipo = nullptr;
    QComboBox *cbModelo = nullptr;
    QLineEdit *edtDescricao = nullptr;
    QPushButton *btnAdicionar = nullptr;
    QTableWidget *gdItens = nullptr;
    QPushButton *btnRemover = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Listar();
    shell::IContextoDoMenu &m_contexto;
    TiposEModelos m_tipos;
    QStringList m_itens;
    bool m_aberta = false;
};

} // namespace vx::registers
