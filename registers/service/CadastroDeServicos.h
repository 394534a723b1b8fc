#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// The message of a deletion refused because the row is used elsewhere.
QString MensagemDeRegistroEmUso();

struct ProdutoDeServico
{
    int cdItem = 0;
    int cdEmp = 0;
    QString deItem;
};

struct Servico
{
    int autocod = 0;
    QString descServ;
    QList<ProdutoDeServico> produtos;
};

// The services an order can contain, with their products.
class CadastroDeServicos
{
public:
    explicit CadastroDeServicos(Session &session) : m_session(session) {}

    std::optional<Servico> Carregar(int autocod);
    // A service product (t_itens.ServicoSN 'S') by code, with its company.
    std::optional<ProdutoDeServico> Produto(int cdItem);
    // Inserts or updates the service and adds the listed products; links
    // that exist stay, none is removed. One transaction; returns the key.
    int Salvar(Servico &servico);
    // An order item uses the product with this company.
    bool ProdutoEmUso(int cdItem, int cdEmp);
    // "-" on a stored service: refused while an order item uses the product.
    void RemoverProduto(int cdServ, const ProdutoDeServico &produto);
    // Refused while an order item uses the product on the selected line.
    void Excluir(int autocod, const std::optional<ProdutoDeServico> &selecionado);

private:
    Session &m_session;
};

struct StatusDaOS
{
    int autocod = 0;
    QString descStatus;
    bool calcularEmOS = false;
    bool excluirOS = false;
    bool permitirTrocaTecnico = false;
};

// The statuses of order items and their three flags.
class CadastroDeStatus
{
public:
    explicit CadastroDeStatus(Session &session) : m_session(session) {}

    std::optional<StatusDaOS> Carregar(int autocod);
    int Salvar(StatusDaOS &status);
    // A status that items still use: the database refuses, and the screen
    // shows the refusal message.
    void Excluir(int autocod);

private:
    Session &m_session;
};

} // namespace vx::registers
