#pragma once

#include <QList>
#include <QString>

namespace vx {

class ContextoDoPasso;
class Session;

// The rows the schema brings with it: code tables of the tax reform, the
// fixed day rows of the dashboard charts, flags of well-known CFOP codes and
// the first values of columns the versions added. Each one writes only what
// is missing (a table that already holds rows keeps them) and runs in one
// transaction, so it can run on a new database and again on an old one.
namespace DadosIniciais {

void DiasDosGraficos(ContextoDoPasso &ctx);
void MarcasDosCFOP(ContextoDoPasso &ctx);
void ClassificacaoPorCST(ContextoDoPasso &ctx);
void CClassTrib(ContextoDoPasso &ctx);
void AdesaoProgressiva(ContextoDoPasso &ctx);
void FaseTeste(ContextoDoPasso &ctx);
void TabelasDaReforma(ContextoDoPasso &ctx);
void RegrasDeTransicao(ContextoDoPasso &ctx);
void UltimosNSU(ContextoDoPasso &ctx);
void LayoutDaNFSe(ContextoDoPasso &ctx);
void AmbienteDaNFSe(ContextoDoPasso &ctx);
void FluxoVuveri(ContextoDoPasso &ctx);
// The statement that marks the cities known to issue the NFS-e of their ISS on
// their own portal (Vuveri, IBGE 1302603), where a city row does not say.
QString PortaisDaNFSe();
// The online platform's service address and broker host, taken from the
// installation's settings (VENDRIX_PLATAFORMA_REST, VENDRIX_PLATAFORMA_MQTT_HOST)
// and written only where the configuration has none yet.
void Plataforma(ContextoDoPasso &ctx);

// Every one of the above, in the order of the versions that brought them.
void Todos(ContextoDoPasso &ctx);

// The starter chart of accounts the first start writes when the shop has
// none: each group is a synthetic account ("S") that sums the analytic
// ones below it ("A"), which take the entries.
struct GrupoDoPlanoInicial
{
    const char *nome;
    const char *natureza; // "C" what comes in, "D" what goes out
    bool transferencia;   // moves between the shop's own cash and banks
    QList<const char *> abaixo;
};
const QList<GrupoDoPlanoInicial> &PlanoDeContasInicial();

// A database whose first start wrote the starter chart before it was typed
// has its accounts with no type, and the settlements offer only analytic
// ones: the starter groups and the accounts below them get the type the
// first start gives them now, where they have none. Runs at every schema
// check of an existing database; writes only when there is something to mend.
void TiposDoPlanoDeContasInicial(ContextoDoPasso &ctx);
// Whether TiposDoPlanoDeContasInicial would write; reads only.
bool TiposDoPlanoDeContasAFazer(Session &session);
// Where it starts: the count of the accounts with no type (none, nothing to do).
const QString &ContagemDasContasSemTipo();

// The registers a new shop starts with, so that its first NFC-e needs no
// row typed into the database: the states and cities of the IBGE tables,
// the usual units of measure, the payment types of the NFC-e's payment
// table and the official ICMS situation codes (CST, origin 0 first) and
// Simples Nacional codes (CSOSN). Every row stays editable; a register that
// holds rows already keeps them. The first start and the installer write
// them with the shop's administrator, in the same transaction.
namespace CadastrosDaLoja {
void EstadosECidades(Session &session);
void UnidadesDeMedida(Session &session);
void TiposDePagamento(Session &session);
// The shop's own portfolio as a bearer, named in the configuration.
void Portadores(Session &session);
void SituacoesTributarias(Session &session);
// The CFOP codes of a shop's everyday invoices, flagged as the well-known
// codes are.
void CFOPs(Session &session);
// The service-order item statuses, named in the configuration.
void StatusDaOrdemDeServico(Session &session);
void Todos(Session &session);
} // namespace CadastrosDaLoja

} // namespace DadosIniciais
} // namespace vx
