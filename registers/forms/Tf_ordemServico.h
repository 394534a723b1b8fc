#pragma once

#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/QtForward.h"
#include "registers/service/ConsultasDaOS.h"
#include "registers/service/OrdemDeServico.h"

#include <QDialog>

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The sessão of the logged user on this terminal, for the work tables.
SessaoDeTrabalho SessaoDoTerminal(shell::IContextoDoMenu &contexto);

// "Pesquisar Item Para OS": the products of one service, then every other
// product (a part), one chosen into the order.
class Tf_PesquisaItemOS final : public QDialog
{
    Q_OBJECT
public:
    Tf_PesquisaItemOS(OrdemDeServico &ordem, QWidget *dono = nullptr);
    void setDados(const TDados &dados) { m_dados = dados; }
    void btPesquisarClick();
    void Escolher();

    QLineEdit *edPesquisa = nullptr;
    QPushButton *btPesquisar = nullptr;
    QTableWidget *gResult = nullptr;
    QPushButton *btAdicionar = nullptr;
    QPushButton *btFechar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    OrdemDeServico &m_ordem;
    TDados m_dados;
    QList<ProdutoDoServico> m_produtos;
};

// "Cadastro Ordem Serviço": a customer's equipment, its services and items,
// the totals, the save and the printout.
class Tf_ordemServico final : public QDialog
{
    Q_OBJECT
public:
    Tf_ordemServico(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_ordemServico() override;

    void BitBtn1Click(); // "&Novo"
    void BitBtn2Click(); // "&Salvar"
    void CarregarOS();   // Enter in "Num. OS"
    void EscolherCliente(int cdcli);
    void ClienteDigitado();
    bool NumeroDigitadoEOutro() const;
    QString NumeroMostrado() const;
    void EscolherReclamacao(int autocod);
    void EscolherMarca(int autocod);
    void EscolherModelo(int autocod);
    void btCarregarServicoClick();
    void btMenosClick();
    void btMaisClick();
    void AplicarStatusATodos();
    // The item of row `linha` as the grid holds it, stored into its work row.
    void GravarLinha(int linha);
    int cdEquipamento() const;

    QLineEdit *dbCodOs = nullptr;
    QLineEdit *dbCdCliente = nullptr;
    QPushButton *btCliente = nullptr;
    QLabel *lbCliente = nullptr;
    QLineEdit *dbcdRecl = nullptr;
    QPushButton *btRecl = nullptr;
    QLabel *lbRecl = nullptr;
    QLineEdit *dbCdMarca = nullptr;
    QPushButton *btMarca = nullptr;
    QLabel *lbMarca = nullptr;
    QLineEdit *dbCdModelo = nullptr;
    QPushButton *btModelo = nullptr;
    QLabel *lbModelo = nullptr;
    QPushButton *btNovaMarca = nullptr;
    QPushButton *btNovoModelo = nullptr;
    QComboBox *dblEquip = nullptr;
    QPushButton *btNovoEquip = nullptr;
    QPushButton *btNovoServico = nullptr;
    QComboBox *dblServico = nullptr;
    QPushButton *btCarregarServico = nullptr;
    QTableWidget *dgServico = nullptr;
    QTableWidget *dbgItens = nullptr;
    QPushButton *btMenos = nullptr;
    QPushButton *btMais = nullptr;
    QComboBox *dbStatus = nullptr;
    QLabel *lbValorMO = nullptr;
    QLabel *lbValorItens = nullptr;
    QLabel *lbTotal = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;

private:
    void RecarregarServicos();
    void ListarServicos();
    // Opens the register `tela` modally; the key of the row it added to
    // `registro` (0 when none).
    int Cadastrar(const QString &tela, ConsultasDaOS::Cadastro registro);
    ConsultasDaOS consultas();
    void RecarregarItens();
    void Totalizar();
    void ListarEquipamentos(int selecionado);
    int servicoAtual() const;
    CabecalhoDaOS cabecalho() const;
    int consultar(const QString &tabela, const QStringList &campos, const QStringList &titulos, const QString &retorno,
                  const QList<shell::FiltroDaConsulta> &filtros = {});

    shell::IContextoDoMenu &m_contexto;
    OrdemDeServico m_ordem;
    int m_numero = 0;
    int m_cdcli = 0;
    int m_cdemp = 0;
    int m_cdRecla = 0;
    int m_cdMarca = 0;
    int m_cdModelo = 0;
    QList<ItemDaOS> m_itens;
    bool m_preenchendo = false;
    bool m_aberta = false;
};

} // namespace vx::registers
