#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/EstadosECidades.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class TeclasDoCadastro;

// "Cadastro de UF": the states with their ICMS, added and FCP rates.
class TF_CadUf final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadUf(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_CadUf() override;

    void Novo();
    void CodigoExit();
    void SalvarClick();
    void ExcluirClick();
    const Estado &estado() const { return m_estado; }

    QLineEdit *edCodigo = nullptr, *edDescricao = nullptr, *edUf = nullptr, *edIcms = nullptr, *edAgr = nullptr,
              *edFcp = nullptr;
    QPushButton *btF2 = nullptr, *btNovo = nullptr, *btSalvar = nullptr, *btExcluir = nullptr, *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostrar();
    void consultar();

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    Estado m_estado;
    bool m_mostrado = false;
};

// "Cadastro de Cidades": the cities with their state, IBGE code, area code
// and free-trade-zone flag.
class TF_Cadcid final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Cadcid(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_Cadcid() override;

    void Novo();
    void Carregar(int autocod);
    void SalvarClick();
    void ExcluirClick();
    void ConsultarClick();   // "Consultar": the IBGE page of the city typed
    void SemIbgeClick();     // "Cidades Sem Cód. IBGE"
    const Cidade &cidade() const { return m_cidade; }

    QLineEdit *edCidade = nullptr, *edIbge = nullptr, *edDdd = nullptr;
    QComboBox *cbUf = nullptr;
    QCheckBox *chkZonaFranca = nullptr;
    QPushButton *btF2 = nullptr, *btNovo = nullptr, *btSalvar = nullptr, *btExcluir = nullptr, *btFechar = nullptr,
                *lbConsultar = nullptr, *lbSemIbge = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void consultar();
    void estados();

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    Cidade m_cidade;
    bool m_alterado = false;
    bool m_mostrado = false;
};

// "Lista de Cidades Sem Código do IBGE": a code typed in a row is stored at
// once, and the row stays until the list is opened again.
class Tf_listaCidadeSemIbge final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_listaCidadeSemIbge(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_listaCidadeSemIbge() override;

    void Abrir();
    void ConsultarClick();
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btConsultar = nullptr, *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void gravar(int linha);

    shell::IContextoDoMenu &m_contexto;
    bool m_mostrado = false;
    bool m_carregando = false;
};

// The IBGE search page for a city in the desktop's browser.
void AbrirPesquisaIbge(const QString &cidade);

} // namespace vx::registers
