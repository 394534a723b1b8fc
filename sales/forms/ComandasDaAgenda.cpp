/*
 * Adapts the agenda's requests to the order-tab routines, taking connection, clock, company and
 * user from the menu context at each call. Booking copies the agenda's fields, adds who is booking
 * and from which computer, and returns the appointment number. That number is what printing later
 * uses to load the tab again.
 */
#include "sales/forms/ComandasDaAgenda.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/Clock.h"
#include "core/util/SystemInfo.h"
#include "sales/cash/comandas/ComandaDoAgendamento.h"
#include "sales/cash/comandas/ImpressoesDaComanda.h"

namespace vx::sales {

// A null printer is replaced here, so printing can dereference m_impressora unchecked. The context
// is held by reference and must outlive this object.
ComandasDaAgenda::ComandasDaAgenda(shell::IContextoDoMenu &contexto, std::shared_ptr<IImpressoraDaEstacao> impressora)
    : m_contexto(contexto), m_impressora(impressora ? std::move(impressora) : std::make_shared<ImpressoraDaEstacao>())
{
}

ComandasDaAgenda::~ComandasDaAgenda() = default;

QStringList ComandasDaAgenda::Vendedores()
{
    return TDMComanda(m_contexto.DM().Conexao(), m_contexto.Relogio()).GetVendedores();
}

// The agenda supplies only the appointment and the service; the author's data come from the logged
// session, so a caller cannot book for another user or company through `a`.
int ComandasDaAgenda::GravarAgendamento(const shell::AgendamentoDaAgenda &a)
{
    AgendamentoDeServico s;
    s.agendamento.cdven = a.cdven;
    s.agendamento.atendente = a.atendente;
    s.agendamento.horario = a.horario;
    s.agendamento.obs = a.assunto;
    s.agendamento.fone = a.fone;
    s.agendamento.NomeCli = a.nomeCli;
    s.agendamento.cdcli = a.cdcli;
    s.agendamento.Sistema = QStringLiteral("Vendas");
    s.agendamento.Data = a.data;
    s.agendamento.equipamento = a.equipamento;
    s.agendamento.motivocham = a.motivo;
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    s.autor.usuario = m_contexto.UsuarioAtual().CDUSU().trimmed();
    s.autor.empresa = empresa.CDEMP();
    s.autor.matriz = m_contexto.Sessao().matriz;
    s.autor.ufemp = m_contexto.Sessao().ufemp;
    s.autor.cidEmit = empresa.CIDEMP().trimmed();
    s.autor.cepemp = empresa.CEPEMP().trimmed();
    s.autor.bairro = empresa.BAIEMP().trimmed();
    s.autor.computador = NomeDoComputador();
    s.autor.ip = IpLocal();
    s.cditemServico = a.cditemServico;
    return GravarAgendamentoDeServico(m_contexto.DM().Conexao(), s, m_contexto.Relogio()).agendamento;
}

// When no tab is found for the appointment, nothing is printed and the caller is not told.
void ComandasDaAgenda::ImprimirComandaDoAgendamento(int agendamento)
{
    Session &s = m_contexto.DM().Conexao();
    if (const std::optional<Comanda> c = ComandaDoAgendamento(s, agendamento, m_contexto.Relogio()))
        ImprimirComanda(s, *c, *m_impressora, m_contexto.Relogio().now());
}

} // namespace vx::sales
