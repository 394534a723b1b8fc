/*
 * Asks the authority whether its service is running and keeps the times and the note of the reply.
 * The request is built from the settings alone, with no document involved. TratarResposta may
 * correct the receipt time by an hour, using the summer-time calendar computed at the top, and may
 * pass the reported mean time on to the settings, where the receipt polling takes its first wait
 * from.
 */
#include "fiscal/nfe/ws/NFeStatusServico.h"

#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ws/DonoDosServicosNFe.h"
#include "fiscal/nfe/ws/RetornosNFe.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include <QUrl>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The n-th Sunday of a month: the loop finds the first, then whole weeks are added. October 2017
// starts on a Sunday, so n = 3 gives the 15th.
QDate domingo(int ano, int mes, int n)
{
    QDate d(ano, mes, 1);
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(1);
    return d.addDays(7 * (n - 1));
}

// Easter Sunday in the Gregorian calendar, in integer arithmetic where each division must
// truncate. For 2015, h = 13, l = 1 and m = 0, so the sum is 128: 128 / 31 = 4 and 128 % 31 + 1 =
// 5, that is 5 April.
QDate pascoa(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3,
              h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7,
              m = (a + 11 * h + 22 * l) / 451;
    return QDate(y, (h + l - 7 * m + 114) / 31, ((h + l - 7 * m + 114) % 31) + 1);
}

// Summer time from the start Sunday of `ano` to the end Sunday of the next year.
bool noPeriodo(int ano, const QDate &data)
{
    if (ano < 2008 || ano > 2018)
        return false;
    const QDate inicio = ano == 2018 ? domingo(2018, 11, 1) : domingo(ano, 10, 3);
    QDate fim = domingo(ano + 1, 2, 3);
    // Carnival Sunday falls 49 days before Easter, and an end date on it moves a week on. In 2015
    // both are 15 February, so summer time ends on the 22nd.
    if (fim == pascoa(ano + 1).addDays(-49))
        fim = fim.addDays(7);
    // The end Sunday itself is already outside the period.
    return data >= inicio && data < fim;
}

} // namespace

bool TNFeStatusServico::HorarioDeVerao(const QString &uf, const QDate &data)
{
    static const QStringList estados = {u"MT"_s, u"MS"_s, u"GO"_s, u"MG"_s, u"ES"_s, u"RJ"_s,
                                        u"SP"_s, u"PR"_s, u"SC"_s, u"RS"_s, u"DF"_s};
    if (!estados.contains(uf) || !data.isValid())
        return false;
    // A period crosses the new year, so a date is tried against the one starting in its own year
    // and the one before: January 2017 belongs to the period begun in October 2016.
    return noPeriodo(data.year(), data) || noPeriodo(data.year() - 1, data);
}

void TNFeStatusServico::Clear()
{
    TNFeWebService::Clear();
    Identificar(TStatusVIVoNFe::stNFeStatusServico, TLayOut::LayNfeStatusServico, u"ped-sta"_s, u"sta"_s);
    m_xObs.clear();
    m_tMed = 0;
    m_dhRecbto = m_dhRetorno = QDateTime();
}

void TNFeStatusServico::DefinirServicoEAction()
{
    const auto &g = FPConfiguracoesNFe.Geral();
    if (g.VersaoDF >= TpcnVersaoDF::ve400) {
        // ServicoPadrao keeps what the endpoint table gave; the two branches below overwrite it.
        ServicoPadrao(u"NFeStatusServico4"_s, u"nfeStatusServicoNF"_s);
    } else if (FPConfiguracoesNFe.WebServices().UFCodigo() == 29 && g.ModeloDF() == TpcnModeloDF::moNFe &&
               g.VersaoDF == TpcnVersaoDF::ve310 && g.FormaEmissao == TVIVoTipoEmissao::teNormal) {
        FPServico = GerarPrefixoWSDL() + u"NfeStatusServico"_s;
        FPSoapAction = FPServico + u"/NfeStatusServicoNF"_s;
    } else {
        FPServico = GerarPrefixoWSDL() + u"NfeStatusServico2"_s;
        FPSoapAction = FPServico;
    }
}

QString TNFeStatusServico::GerarXML(const QString &versao, TVIVoTipoAmbiente tpAmb, int cUF)
{
    // The first arg call fills %1 to %3 in one pass, and the second puts the number into %4, the
    // lowest marker left.
    return u"<consStatServ xmlns=\"%1\" versao=\"%2\"><tpAmb>%3</tpAmb><cUF>%4</cUF><xServ>STATUS</xServ>"
           u"</consStatServ>"_s.arg(QString::fromLatin1(NFeNamespace), versao, TpAmbToStr(tpAmb))
        .arg(cUF);
}

void TNFeStatusServico::DefinirDadosMsg()
{
    FPDadosMsg = GerarXML(FPVersaoServico, FPConfiguracoesNFe.WebServices().Ambiente,
                          FPConfiguracoesNFe.WebServices().UFCodigo());
}

bool TNFeStatusServico::TratarResposta()
{
    ExtrairRetorno({u"nfeStatusServicoNF2Result"_s, u"NfeStatusServicoNFResult"_s, u"nfeResultMsg"_s});
    TRetConsStatServ r;
    r.XmlRetorno = FPRetWS;
    r.LerXml();
    CopiarCabecalho(r);
    m_dhRecbto = r.dhRecbto;
    // The RS virtual authority has answered an hour off outside summer time.
    const bool svrs = QUrl(FPURL).host().endsWith(u"svrs.rs.gov.br"_s, Qt::CaseInsensitive);
    // The difference is cut to whole minutes and must exceed 50, so 50 min 59 s changes nothing.
    // The state tested for summer time is the one in the reply, and r keeps the time as received.
    if (svrs && r.dhRecbto.isValid() &&
        std::abs(r.dhRecbto.secsTo(QDateTime::currentDateTime())) / 60 > 50 &&
        !HorarioDeVerao(CUFtoUF(r.cUF), r.dhRecbto.date()))
        m_dhRecbto = r.dhRecbto.addSecs(-3600);
    m_tMed = r.tMed;
    m_dhRetorno = r.dhRetorno;
    m_xObs = r.xObs;
    FPMsg = xMotivo() + u"\r\n"_s + m_xObs;
    // Seconds become milliseconds and a negative mean counts as zero: a tMed of 2 makes
    // TNFeRetRecepcao wait 2000 ms before its first query. This overwrites the component's
    // setting, whatever status the reply carries.
    if (FPConfiguracoesNFe.WebServices().AjustaAguardaConsultaRet)
        FPConfiguracoesNFe.WebServices().AguardarConsultaRet = quint32(std::max(0, m_tMed) * 1000);
    return cStat() == 107;
}

QString TNFeStatusServico::GerarMsgLog()
{
    return LinhasDoLog({{u"Versão Layout: %1 ", versao()},
                        {u"Ambiente: %1", TpAmbToStr(tpAmb())},
                        {u"Versão Aplicativo: %1 ", verAplic()},
                        {u"Status Código: %1", QString::number(cStat())},
                        {u"Status Descrição: %1", xMotivo()},
                        {u"UF: %1", CUFtoUF(cUF())},
                        {u"Recebimento: %1", DataHoraDoLog(m_dhRecbto)},
                        {u"Tempo Médio: %1", QString::number(m_tMed)},
                        {u"Retorno: %1", DataHoraDoLog(m_dhRetorno)},
                        {u"Observação: %1", m_xObs}});
}

QString TNFeStatusServico::GerarMsgErro(const std::exception &)
{
    // The exception's own text is not passed on; a fixed message takes its place.
    return u"WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente."_s;
}

} // namespace vx::nfe
