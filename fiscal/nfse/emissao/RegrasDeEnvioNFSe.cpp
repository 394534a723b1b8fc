/*
 * Decides, before a service invoice is sent, which layout version applies, where the schema and
 * other files lie, and whether the send must stop in favour of the city's portal. The path helpers
 * work on text and accept both separators; only the schema search looks at the disk. The portal
 * check reads the company's flag and city first, then finds the city where the ISS is due, and
 * compares the two. It returns a message to stop the send and nothing to let it go on.
 */
#include "fiscal/nfse/emissao/RegrasDeEnvioNFSe.h"

#include "core/db/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// An empty folder stays empty, so a name joined to it remains relative instead of moving to the
// root.
QString comSeparador(const QString &pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta;
    // A folder written the Windows way keeps its own separator.
    return pasta + (pasta.contains(u'\\') && !pasta.contains(u'/') ? u'\\' : u'/');
}

QString semSeparador(QString pasta)
{
    // The last character is kept even when it is a separator, so the root "/" does not become an
    // empty path.
    while (pasta.size() > 1 && (pasta.endsWith(u'/') || pasta.endsWith(u'\\')))
        pasta.chop(1);
    return pasta;
}

QString ultimoNome(const QString &pasta)
{
    const qsizetype i = std::max(pasta.lastIndexOf(u'/'), pasta.lastIndexOf(u'\\'));
    return pasta.mid(i + 1);
}

QString pai(const QString &pasta)
{
    const qsizetype i = std::max(pasta.lastIndexOf(u'/'), pasta.lastIndexOf(u'\\'));
    return i < 0 ? QString() : pasta.left(i);
}

bool temPadraoNacional(const QString &pasta)
{
    // Without the empty check, a blank folder would test "PadraoNacional" under the working
    // directory.
    return !pasta.isEmpty() && QFileInfo(comSeparador(pasta) + u"PadraoNacional"_s).isDir();
}

} // namespace

bool UsaPadraoNacional(const QString &layoutNfsv, const QString &pathDoProvedor)
{
    QString l = layoutNfsv.trimmed().toUpper();
    // The provider's folder counts only when the layout is blank: a layout of "P" gives false even
    // if the folder is named after the standard.
    if (l.isEmpty())
        l = pathDoProvedor.trimmed().toUpper().contains(u"PADRAONACIONAL") ? u"N"_s : u"P"_s;
    return l == u"N" || l == u"NACIONAL" || l == u"PADRAONACIONAL";
}

int VersaoPadraoNacional(const QString &layoutNfsv, const QString &pathDoProvedor, const QString &versaoNfsv)
{
    if (!UsaPadraoNacional(layoutNfsv, pathDoProvedor))
        return 0;
    const QString v = versaoNfsv.trimmed().replace(u',', u'.');
    // The comparison is by text, not by number: "1,00" becomes "1.00" and gives 1, while "1.01" or
    // a blank gives 2.
    return v == u"1" || v == u"1.0" || v == u"1.00" ? 1 : 2;
}

QString PastaSchemasNFSe(const QString &pasta, const QStringList &pastasReserva)
{
    const QString r = comSeparador(pasta.trimmed());
    QString b = semSeparador(r);
    if (!b.isEmpty()) {
        // The version folder must come off before the standard's own:
        // "C:\Schemas\PadraoNacional\1.01\" climbs to "C:\Schemas\PadraoNacional", then to
        // "C:\Schemas", which is returned with its separator if it holds "PadraoNacional".
        if (ultimoNome(b) == u"1.00" || ultimoNome(b) == u"1.01")
            b = pai(b);
        if (ultimoNome(b) == u"PadraoNacional")
            b = pai(b);
        if (temPadraoNacional(b))
            return comSeparador(b);
    }
    for (const QString &reserva : pastasReserva)
        if (temPadraoNacional(semSeparador(reserva.trimmed())))
            return comSeparador(reserva.trimmed());
    return r;
}

QString PrimeiroPreenchido(const QStringList &valores)
{
    for (const QString &v : valores)
        if (!v.trimmed().isEmpty())
            return v.trimmed();
    return {};
}

QString ResolverCaminhoArquivo(const QString &pasta, const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return {};
    const bool unidade = n.size() >= 2 && n[1] == u':' && n[0].isLetter();
    if (unidade || n.startsWith(u"\\\\") || n.startsWith(u'/'))
        return n;
    return comSeparador(pasta) + n;
}

QString IBGEIncidenciaISS(Session &session, const QString &destIbge, const TomadorDaIncidencia &tomador)
{
    if (!destIbge.trimmed().isEmpty())
        return destIbge.trimmed();
    if (!tomador.carregado || tomador.cidade.trimmed().isEmpty() || tomador.uf.trimmed().isEmpty())
        return {};
    // MIN yields one row even when no city matches, with a null that becomes an empty code, and
    // settles on one code if the name and state repeat.
    const QVariant ibge = session.scalar(
        u"SELECT MIN(IBGE) FROM T_CID WHERE TRIM(DECID) = ? AND TRIM(UF) = ?"_s,
        {tomador.cidade.trimmed(), tomador.uf.trimmed()});
    return ibge.isNull() ? QString() : ibge.toString().trimmed();
}

std::optional<QString> VerificarFluxoDoPortal(Session &session, int cdemp, const QString &destIbge,
                                              const TomadorDaIncidencia &tomador)
{
    QSqlQuery q = session.exec(
        u"SELECT COALESCE(E.USANFSAREVUVERI, 'N'), C.IBGE, C.PORTALNFSE, C.DECID, C.UF FROM T_EMP E "
        "JOIN T_CID C ON TRIM(C.DECID) = TRIM(E.CIDEMP) AND TRIM(C.UF) = TRIM(E.ESTEMP) "
        "WHERE E.CDEMP = ? AND C.FLUXONFSPORTAL = 'S' ORDER BY C.AUTOCOD"_s,
        {cdemp});
    // No row means the company's city has no portal flow; a null company flag reads as "N". Either
    // way the send goes on.
    if (!q.next() || q.value(0).toString().trimmed() != u"S")
        return std::nullopt;
    const QString ibgeDaEmpresa = q.value(1).toString().trimmed();
    const QString portal = q.value(2).toString().trimmed();
    const QString cidade = q.value(3).toString().trimmed();
    const QString uf = q.value(4).toString().trimmed();
    // The values are copied out first, since finishing the query makes its row unavailable, and
    // another query may run next.
    q.finish();
    const QString incidencia = IBGEIncidenciaISS(session, destIbge, tomador);
    // A missing code alone does not stop the send: a taker with city and state can still be
    // compared by name below.
    if (incidencia.isEmpty()
        && (!tomador.carregado || tomador.cidade.trimmed().isEmpty() || tomador.uf.trimmed().isEmpty()))
        return u"Esta empresa está configurada para o fluxo NFSA-RE de %1. Não foi possível determinar o município "
               "de incidência do ISS para decidir entre NFSA-RE e NFS-e comum. Revise o tomador antes de enviar."_s.arg(cidade);
    const bool devidoNaCidade =
        incidencia == ibgeDaEmpresa
        || (tomador.carregado && tomador.cidade.trimmed().compare(cidade, Qt::CaseInsensitive) == 0
            && tomador.uf.trimmed().compare(uf, Qt::CaseInsensitive) == 0);
    if (!devidoNaCidade)
        return std::nullopt;
    // Both texts go in through one arg call, so a percent sign inside the city's name is not taken
    // as a placeholder.
    return u"Esta empresa está configurada para o fluxo NFSA-RE de %1. Quando o ISS for devido a %1, a emissão "
           "deve ser feita no portal %2. A própria prefeitura só permite seguir pela NFS-e comum quando o imposto "
           "for devido fora de %1."_s.arg(cidade, portal.isEmpty() ? u"da prefeitura"_s : portal);
}

} // namespace vx::nfse
