#include "sales/orders/printouts/AmbienteDeImpressao.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/Clock.h"
#include "core/util/ArquivoGravado.h"
#include "core/util/DialogService.h"
#include "core/util/SystemInfo.h"
#include "sales/counter/ConfigLocal.h"

namespace vx::sales::impressos {

AmbienteDeImpressao AmbienteDoMenu(shell::IContextoDoMenu &contexto, const QString &modo)
{
    AmbienteDeImpressao a;
    a.modo = modo;
    TConfigLocal local;
    CarregarConfigLocal(local);
    a.condensado = local.ImprimirCondensado().trimmed() == u"1";
    const TT_EMP &e = contexto.EmpresaAtual();
    a.empresa = e.CDEMP();
    a.impmpnopv = e.IMPMPNOPV();
    a.verprcmp = e.VERPRCMP();
    a.represn = e.REPRESN();
    a.destimed = e.DESTIMED();
    a.tporcemp = e.TPORCEMP();
    a.tipoemp = e.TIPOEMP();
    a.pedcados = e.PEDCADOS();
    a.impexped = e.IMPEXPED();
    a.impimedi = e.IMPIMEDI();
    a.stimpexp = e.STIMPEXP();
    a.impreqentlojas = e.IMPREQENTLOJAS();
    a.consultarfone = e.CONSULTARFONE();
    a.usuario = contexto.UsuarioAtual().CDUSU();
    a.matriz = contexto.Sessao().matriz;
    const TT_CONFIG &c = contexto.ConfigAtual();
    a.codcons = c.CODCONS();
    // A payment form of 0 is none: no order is a caution of it.
    a.codcautela = c.CODCAUTELA() != 0 ? QString::number(c.CODCAUTELA()) : QString();
    a.itemcomple = c.ITEMCOMPLE_IV();
    a.mostraprcdesc = c.MOSTRAPRCDESC();
    a.ordsepreg = c.ORDSEPREG();
    a.impsomentereq = c.IMPSOMENTEREQ();
    a.impdeprem = c.IMPDEPREM();
    a.mensfinalped = c.MENSFINALPED();
    a.diasvalorc = c.DIASVALORC();
    a.nomeDoSistema = contexto.NomeDoSistema();
    a.agora = contexto.Relogio().now();
    // agoraDoServidor stays unset: the papers that print the server's date
    // and time ask the database for it, whatever the terminal's clock says.
    a.ip = IpLocal();
    return a;
}

namespace {

// TDM.ImprimirTexto and its siblings, as the papers reach a receipt printer;
// without one installed the data module says so.
class CupomDoDM final : public IImpressaoDoDM
{
public:
    explicit CupomDoDM(TDM &dm) : m_dm(dm) {}
    void ImprimirTexto(const QStringList &Texto, const QString &porta) override { m_dm.ImprimirTexto(Texto, porta); }
    void ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor, const TT_RECIBO &Recibo,
                        quint16 a, quint16 d, quint16 m, const QStringList &mes) override
    {
        m_dm.ImprimirRecibo(DuasVias, ModoGrafico, Assina, ParaFornecedor, Recibo, a, d, m, mes);
    }
    void ImprimirOrcamento(const TT_ORC &T_ORC) override { m_dm.ImprimirOrcamento(T_ORC); }
    void ImprimirOrcamentoComLogo(const TT_ORC &T_ORC, int empresaDoLogo) override
    {
        m_dm.ImprimirOrcamento(T_ORC, empresaDoLogo);
    }

private:
    TDM &m_dm;
};

} // namespace

Destinos DestinosDoMenu(shell::IContextoDoMenu &contexto)
{
    Destinos d;
    d.dialogo = [&contexto](const QStringList &linhas, const QString &titulo) {
        return contexto.Dialogos().Imprimir(linhas, titulo);
    };
    d.porta = &contexto.Dialogos().PortaDeImpressao();
    // The data module's receipt printer, where the 40-column papers go.
    d.cupomDoMenu = std::make_shared<CupomDoDM>(contexto.DM());
    d.cupom = d.cupomDoMenu.get();
    d.aviso = [](const QString &m) { MensagemOK(m); };
    d.pergunta = [](const QString &p) { return MensagemSimNao(p) == 1; };
    // The desktop's viewer; where none takes the file the user is told
    // where it was written, so a "Sim" never ends in nothing.
    d.abrir = [](const QString &arquivo) { AbrirArquivoGravado(arquivo); };
    return d;
}

} // namespace vx::sales::impressos
