#pragma once

#include "core/util/QtForward.h"
#include "registers/service/MarcasEModelos.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The frame of the registers known by their description alone (brands and
// models): the description box with its F2 search and the
// "Novo"/"Salvar"/"Excluir"/"Fechar" bar, the form blank when it opens.
class CadastroPorDescricao : public QDialog
{
    Q_OBJECT
public:
    virtual void btnNovoClick() = 0;
    virtual void btnSalvarClick() = 0;
    virtual void btnExcluirClick() = 0;
    // Leaving the description: the record of exactly that text, or a blank one.
    virtual void ProcurarDescricao() = 0;

    QLineEdit *edtDescricao = nullptr;
    QPushButton *btnF2 = nullptr;
    QPushButton *btnNovo = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    CadastroPorDescricao(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto) {}
    // A register destroyed while its description holds the keyboard looks
    // nothing up as the box loses it: by then the register is half gone.
    ~CadastroPorDescricao() override;
    // The description box and its F2 button on a row of their own; F2 runs `consultar`.
    QHBoxLayout *linhaDaDescricao(const std::function<void()> &consultar);
    // The bar at the foot of `raiz`, its buttons tied to the clicks above.
    void barraDoCadastro(QVBoxLayout *raiz);
    void showEvent(QShowEvent *evento) override;

    shell::IContextoDoMenu &m_contexto;
};

// "Cadastro de Marca de Equipamentos".
class Tf_marca final : public CadastroPorDescricao
{
    Q_OBJECT
public:
    Tf_marca(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnExcluirClick() override;
    void ProcurarDescricao() override;

private:
    MarcaDeEquipamento m_marca;
};

// "Cadastro de Modelo".
class Tf_modelo final : public CadastroPorDescricao
{
    Q_OBJECT
public:
    Tf_modelo(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnExcluirClick() override;
    void btnMarcaClick();
    void ProcurarDescricao() override;
    void PreencherMarcas();

    QComboBox *cbMarcas = nullptr;
    QPushButton *btnMarca = nullptr;

private:
    void MostrarMarcaDoModelo();
    // The listed brand the typed text names: the same text, else the same
    // letters in another case (as the list's completion leaves them).
    void TomarMarcaDaLista();
    ModeloDeEquipamento m_modelo;
};

// "Cadastro de Check List dos Acessórios": one list of items per type and model.
class Tf_CheckListAcessorio final : public QDialog
{
    Q_OBJECT
public:
    Tf_CheckListAcessorio(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_CheckListAcessorio() override;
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
    // The items shown, row `atual` the current one.
    void Listar(int atual = 0);
    shell::IContextoDoMenu &m_contexto;
    TiposEModelos m_tipos;
    QStringList m_itens;
    QString m_tipoListado;   // the type and model whose stored items the list shows
    QString m_modeloListado;
    bool m_aberta = false;
};

} // namespace vx::registers
