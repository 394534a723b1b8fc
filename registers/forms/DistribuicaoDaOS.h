#pragma once

#include "core/util/QtForward.h"
#include "registers/service/DistribuicaoDeServicos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Selecionar Técnico": the technicians of one order item.
class Tf_selecionarTecnico final : public QDialog
{
    Q_OBJECT
public:
    Tf_selecionarTecnico(shell::IContextoDoMenu &contexto, DistribuicaoDeServicos &distribuicao, QWidget *dono = nullptr);
    void setDadosItemOs(const TDadosItemOS &item);
    void btMaisClick();
    void btMenosClick();
    void btSalvarClick();
    void AdicionarTecnico(int autocod);

    QLabel *lbNumOs = nullptr;
    QLabel *lbItem = nullptr;
    QTableWidget *sgTecnico = nullptr;
    QPushButton *btMais = nullptr;
    QPushButton *btMenos = nullptr;
    QPushButton *btSalvar = nullptr;
    QPushButton *btFechar = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    DistribuicaoDeServicos &m_distribuicao;
    TDadosItemOS m_item;
    QList<TecnicoDoItem> m_tecnicos;
};

// "Cadastro de Distribuição de Serviço": hands an order's labour items to technicians.
class Tf_distribuicaoServico final : public QDialog
{
    Q_OBJECT
public:
    Tf_distribuicaoServico(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_distribuicaoServico() override;
    void EntrarOS();
    void btSalvarClick();
    // The item of row `linha`: its technicians are chosen in the dialog.
    void EscolherTecnicos(int linha);

    QLineEdit *edNumOs = nullptr;
    QTableWidget *sgItens = nullptr;
    QPushButton *btSalvar = nullptr;
    QPushButton *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void VoltarAoNumeroMostrado();

    shell::IContextoDoMenu &m_contexto;
    DistribuicaoDeServicos m_distribuicao;
    QList<ItemDaDistribuicao> m_itens;
    int m_cdOs = 0;
    bool m_aberta = false;
};

// "Fechamento do Serviço": a technician closes his items of an order.
class Tf_finalizarOrdemServico final : public QDialog
{
    Q_OBJECT
public:
    Tf_finalizarOrdemServico(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_finalizarOrdemServico() override;
    // "F2", or Enter in "Técnico ": the technician's items after his password.
    void BuscarItens();
    void Marcar(int linha);
    void btFecharItensClick();

    QLineEdit *edNumOs = nullptr;
    QLineEdit *edTecnico = nullptr;
    QPushButton *btF2 = nullptr;
    QLabel *lbTecnico = nullptr;
    QTableWidget *sgItens = nullptr;
    QPushButton *btFecharItens = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Listar();
    shell::IContextoDoMenu &m_contexto;
    FechamentoDeItens m_fechamento;
    QList<ItemParaFechar> m_itens;
    QList<bool> m_marcas;
    int m_cdOs = 0;
    bool m_aberta = false;
};

} // namespace vx::registers
