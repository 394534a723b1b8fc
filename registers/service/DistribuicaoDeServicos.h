#pragma once

#include "core/util/VendrixForward.h"
#include "registers/service/DadosDaOS.h"
#include "registers/service/SessaoDeTrabalho.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::registers {

// The number typed in "Num. OS": refused when empty or unknown.
int NumeroDaOSCadastrada(Session &session, const QString &numero);

// An order item that may receive technicians (or be closed).
struct ItemDaDistribuicao
{
    int cdServ = 0;
    int cdOs = 0;
    int cdItem = 0;
    int cdemp = 0;
    QString deitem;

    TDadosItemOS dados() const { return TDadosItemOS(cdemp, cdItem, cdOs, cdServ, deitem); }
};

struct TecnicoDoItem
{
    int cdTecnico = 0;
    QString nome;
};

// Hands the labour items of an order to technicians. The choices live in
// this session's work rows until the distribution is saved (additions) or
// closed (removals).
class DistribuicaoDeServicos
{
public:
    DistribuicaoDeServicos(Session &session, SessaoDeTrabalho sessao, int cdStatusManutencao)
        : m_session(session), m_sessao(std::move(sessao)), m_manutencao(cdStatusManutencao) {}

    // This session's work rows left by an earlier run.
    void LimparSessao();
    // The items of order `numero` offered for technicians; the stored
    // assignments become this session's work rows, except those of the
    // items in `jaListados` (the order entered again), whose work rows stay
    // as this session left them and which stay listed while the order has
    // them. Refuses an empty or unknown number; an order without such items
    // gives an empty list.
    QList<ItemDaDistribuicao> Entrar(const QString &numero, const QList<ItemDaDistribuicao> &jaListados = {});
    QList<ItemDaDistribuicao> ItensOferecidos(int cdOs);
    QList<TecnicoDoItem> TecnicosDoItem(const TDadosItemOS &item);
    std::optional<TecnicoDoItem> Tecnico(int autocod);
    // The dialog's "&Salvar": the technicians chosen for the item (those
    // chosen already are kept once). Refused when the list is empty.
    void EscolherTecnicos(const TDadosItemOS &item, const QList<TecnicoDoItem> &tecnicos);
    // The dialog's "-": the technician leaves the item's work rows at once;
    // his assignment leaves when the screen closes.
    void RemoverTecnico(const TDadosItemOS &item, int cdTecnico);
    // Stores the assignments of the items listed and puts those with a
    // technician in maintenance, in one transaction; returns the
    // descriptions of the items left without a technician. The items are
    // those the screen lists: one saved into a maintenance status that
    // takes no technicians is no longer offered, yet its choices still count.
    QStringList Salvar(const QList<ItemDaDistribuicao> &itens);
    // The screen closes: the assignments this session took off the items
    // listed (and did not choose again) leave the order and the work rows of
    // the order go, in one transaction. What another terminal assigned
    // meanwhile is not this session's to take off.
    void Fechar(int cdOs, const QList<ItemDaDistribuicao> &itens);

private:
    struct Retirado
    {
        ItemDaDistribuicao item;
        int cdTecnico = 0;
    };
    Session &m_session;
    SessaoDeTrabalho m_sessao;
    int m_manutencao;
    QList<Retirado> m_retirados; // taken off with "-", until the closing
};

// The message listing the items saved without a technician.
QString MensagemDeItensSemTecnico(const QStringList &descricoes);

struct ItemParaFechar
{
    int cdemp = 0;
    int cditem = 0;
    int cdOs = 0;
    int cdServ = 0;
    QString deitem;
};

// A technician closes his items of an order that are in maintenance.
class FechamentoDeItens
{
public:
    FechamentoDeItens(Session &session, SessaoDeTrabalho sessao, ControleDeTentativas &tentativas,
                      int cdStatusManutencao, int cdStatusFinalizado)
        : m_session(session), m_sessao(std::move(sessao)), m_tentativas(tentativas),
          m_manutencao(cdStatusManutencao), m_finalizado(cdStatusFinalizado) {}

    void LimparSessao();
    // The technician's items of the order in maintenance, after his
    // password; they become this session's work rows. Refuses an empty
    // order number, a technician with nothing in maintenance (before any
    // password check) and a wrong password (which changes nothing).
    QList<ItemParaFechar> Abrir(const QString &numero, int cdTecnico, const QString &senha);
    QList<ItemParaFechar> ItensDaOS(int cdOs);
    // Closes the marked items and, when no labour item of the order is left
    // in maintenance, finishes the order; one transaction, the statuses read
    // again inside it. Returns true when this call finished the order.
    bool Fechar(int cdOs, const QList<ItemParaFechar> &marcados);
    void Descartar(int cdOs);

private:
    Session &m_session;
    SessaoDeTrabalho m_sessao;
    ControleDeTentativas &m_tentativas;
    int m_manutencao;
    int m_finalizado;
};

} // namespace vx::registers
