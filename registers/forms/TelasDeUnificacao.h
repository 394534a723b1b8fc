#pragma once

#include "core/ui/TelaDeUnificacao.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Unificação de Vendedores".
class TF_UnifVend final : public ui::TelaDeUnificacao
{
    Q_OBJECT
public:
    explicit TF_UnifVend(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// "Unificação do Cadastro de Cidades".
class TF_UnificaCid final : public ui::TelaDeUnificacao
{
    Q_OBJECT
public:
    explicit TF_UnificaCid(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// "Unificação de Clientes": a wizard from the origin ("ini") to the
// destination ("meio") to the count of what moves ("fim"); "Concluir" asks
// the logged user's password again and merges.
class TF_unifCli final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_unifCli(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_unifCli() override;

    // One page of the wizard's customer: the code and what is shown of it.
    struct Pagina
    {
        QLineEdit *codigo = nullptr;
        QList<QLineEdit *> campos; // Nome, CNPJ - CPF, Insc. Estadual/RG, Endereço, Bairro, CEP, Cidade, UF, DDD
        QPushButton *consulta = nullptr;
    };

    QStackedWidget *paginas = nullptr;
    Pagina ini, meio;
    QTableWidget *resumo = nullptr;
    QCheckBox *chkExcluir = nullptr;
    QPushButton *BitBtn2 = nullptr; // "Avançar" of "ini"
    QPushButton *BitBtn3 = nullptr; // "Voltar" of "meio"
    QPushButton *BitBtn4 = nullptr; // "Avançar" of "meio"
    QPushButton *BitBtn5 = nullptr; // "Voltar" of "fim"
    QPushButton *BitBtn6 = nullptr; // "Concluir"

    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn6Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    Pagina criarPagina(QWidget *pagina, const char *nomeDoCodigo);
    // Shows the customer of the page's code; false when there is none.
    bool carregar(Pagina &p);
    void consultar(Pagina &p);

    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::registers
