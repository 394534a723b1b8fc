/*
 * Takes what the order rules need from the menu's context and packs it into plain condition
 * structures, so the rules themselves need not know the menu. CondicoesDeVendaDoMenu comes first,
 * since the totals and the copying of an earlier order are built from its result. Most values are
 * read once at the call, so a change of company, user or rights needs the structures built again.
 * Company and configuration switches are texts that count as on when they equal "S" after
 * trimming; blank, "N" or a lower-case "s" is off.
 */
#include "sales/forms/CondicoesDaTelaDePedido.h"

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/Clock.h"

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace pedidos;

// The administrator passes before the right is looked up, so no entry for `nome` is needed in that
// case.
bool DireitosDoPedido::Possui(const shell::DireitosDoUsuario &d, const char *nome)
{
    return d.administrador() || d.possui(QString::fromLatin1(nome));
}

CondicoesDeVenda CondicoesDeVendaDoMenu(shell::IContextoDoMenu &contexto, bool clienteAtacado, bool pedsenger,
                                        bool orcamento)
{
    CondicoesDeVenda c;
    const shell::DireitosDoUsuario &d = contexto.Direitos();
    c.administrador = d.administrador();
    c.empresaAtacadista = contexto.EmpresaAtual().ATACADISTA().trimmed() == u"S";
    c.clienteAtacado = clienteAtacado;
    c.direitoAtacado = DireitosDoPedido::Possui(contexto.Direitos(), DireitosDoPedido::VenderAtacado);
    c.abaixoDoMinimo = DireitosDoPedido::Possui(contexto.Direitos(), DireitosDoPedido::AbaixoDoMinimo);
    // This right and the next are asked directly of the user's rights, without the administrator
    // shortcut in Possui; `administrador` above travels separately for the rules to weigh.
    c.alterarPrecosPraCima = d.possui(QString::fromLatin1(DireitosDoPedido::AlterarPrecosPraCima));
    c.avaliarDescontoNoItem = d.possui(QString::fromLatin1(DireitosDoPedido::AvaliarDescontoNoItem));
    c.representante = contexto.EmpresaAtual().REPRESN().trimmed() == u"S";
    c.pedsenger = pedsenger;
    c.vendaNaPromocaoComSenha = contexto.ConfigAtual().PEDESNHPROM().trimmed() == u"S";
    c.orcamento = orcamento;
    c.descmaxUsuario = Decimal::fromCurrency(contexto.UsuarioAtual().DESCMAX());
    return c;
}

// The wholesale decision is taken from `venda`, so the totals follow the same one as the prices;
// build both again when the customer changes.
CondicoesDosTotais CondicoesDosTotaisDoMenu(shell::IContextoDoMenu &contexto, const CondicoesDeVenda &venda)
{
    CondicoesDosTotais t;
    t.atacado = venda.atacado();
    t.impMPnoPV = contexto.EmpresaAtual().IMPMPNOPV().trimmed() == u"S";
    t.verPrcMp = contexto.EmpresaAtual().VERPRCMP().trimmed() == u"S";
    return t;
}

ContextoDaConsulta ContextoDaConsultaDoMenu(shell::IContextoDoMenu &contexto, const QString &empresaPreferida, int cdcli)
{
    const TT_EMP &e = contexto.EmpresaAtual();
    const shell::SessaoDoMenu &s = contexto.Sessao();
    ContextoDaConsulta c;
    c.empresaLogada = e.CDEMP();
    bool ok = false;
    // The box's text starts with the company code: "012 - LOJA" gives "012", hence 12. Empty text,
    // letters or "000" fail the test below and the logged company is used. A code shorter than
    // three digits followed by a dash, as in "1 - LOJA", does not convert either.
    const int preferida = empresaPreferida.trimmed().left(3).toInt(&ok);
    c.empresaPreferencial = ok && preferida > 0 ? preferida : e.CDEMP();
    c.ibgematriz = s.ibgematriz;
    c.ibgeemplog = s.ibgeemplog;
    c.lerBarrasMod2 = e.LERBARRASMOD2().trimmed() == u"S";
    // Any setting other than "6", blank included, means 4 digits.
    c.digitosMod2 = e.LERBARRASMOD2DIGITOS().trimmed() == u"6" ? 6 : 4;
    c.representante = s.RepreSN;
    c.verTodosSaldos = DireitosDoPedido::Possui(contexto.Direitos(), DireitosDoPedido::VerTodosOsSaldos);
    c.itemcompleIv = contexto.ConfigAtual().ITEMCOMPLE_IV().trimmed() == u"S";
    // Three conditions must hold together: the right to alter prices, the company's switch, and a
    // customer other than the configuration's CODCONS.
    c.ultimoPreco = DireitosDoPedido::Possui(contexto.Direitos(), DireitosDoPedido::AlterarPrecos) && e.CARREGAULTPRCVEN().trimmed() == u"S" &&
                    cdcli != contexto.ConfigAtual().CODCONS();
    c.cdcli = cdcli;
    c.aliqIss = Decimal::fromCurrency(e.ALIQISS());
    c.agora = contexto.Relogio().now();
    return c;
}

RegrasDeCredito RegrasDeCreditoDoMenu(shell::IContextoDoMenu &contexto)
{
    RegrasDeCredito r;
    const TT_CONFIG &c = contexto.ConfigAtual();
    r.codcons = c.CODCONS();
    r.diasprot = c.DIASPROT();
    r.recadastroem = c.RECADASTROEM();
    r.venderABloqueados = DireitosDoPedido::Possui(contexto.Direitos(), DireitosDoPedido::VenderABloqueados);
    r.representante = contexto.Sessao().RepreSN;
    // The time is fixed here, so rules kept for long would judge by an old moment; build them
    // afresh for each check.
    r.agora = contexto.Relogio().now();
    return r;
}

CopiaDoPedido CopiaDoPedidoDoMenu(shell::IContextoDoMenu &contexto, const CondicoesDeVenda &venda, int nrven,
                                  int empven)
{
    CopiaDoPedido copia;
    copia.nrven = nrven;
    copia.empven = empven;
    copia.empresaLogada = contexto.EmpresaAtual().CDEMP();
    copia.representante = contexto.Sessao().RepreSN;
    // Where the stores serve each other's orders a copied row keeps the
    // store it left from.
    copia.estoquePorLoja = contexto.Sessao().ReqVEndaSN && contexto.EmpresaAtual().VERCD().trimmed() == u"S";
    copia.modoOrcamento = venda.orcamento;
    copia.administrador = venda.administrador;
    copia.podeVenderAbaixoDoMinimo = venda.abaixoDoMinimo;
    // Covers the company and the user's right; the customer's side goes apart in the next field,
    // so the copy can tell the two.
    copia.vendeAtacado = venda.empresaAtacadista && venda.direitoAtacado;
    copia.clienteAtacadista = venda.clienteAtacado;
    copia.aliquotaIss = contexto.EmpresaAtual().ALIQISS();
    copia.abaixoDaEmbalagem = contexto.EmpresaAtual().AUTVENDABXQTEEMB().trimmed() == u"S";
    return copia;
}

CargaDoOrcamento CargaDoOrcamentoDoMenu(shell::IContextoDoMenu &contexto, int cdorc, bool orcamento)
{
    CargaDoOrcamento carga;
    carga.cdorc = cdorc;
    carga.representante = contexto.Sessao().RepreSN;
    carga.modoOrcamento = orcamento;
    carga.empresaLogada = contexto.EmpresaAtual().CDEMP();
    carga.aliquotaIss = contexto.EmpresaAtual().ALIQISS();
    return carga;
}

// The rules keep a pointer to `session` and a reference to the configuration, so both must outlive
// them.
registers::RegrasDoCliente RegrasDoClienteDoMenu(shell::IContextoDoMenu &contexto, Session &session)
{
    registers::RegrasDoCliente regras;
    regras.session = &session;
    const TT_CONFIG &config = contexto.ConfigAtual();
    // Read each time the rules ask, so a switch changed in that same configuration object takes
    // effect at once.
    regras.validar = [&config] { return config.VALCADCLI().trimmed() == u"S"; };
    // Copied now, unlike the switch above: rules already built keep this company's type even if
    // the logged company changes.
    const QString tipoEmpresa = contexto.EmpresaAtual().TIPOEMP().left(2);
    regras.tipoEmpresa = [tipoEmpresa] { return tipoEmpresa; };
    return regras;
}

} // namespace vx::sales
