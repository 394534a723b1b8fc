// The INI form of a service invoice, as the reader base reads it.
#include "core/util/LocalidadesIbge.h"
#include "fiscal/nfse/core/CamposDoIni_p.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <QFile>
#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// One pass turns each "\xHH" into the character of that value ("\xE9" gives "é") and copies the
// text between matches as it stands. The output is not scanned again, so "\x5Cx41" ends as the
// text "\x41", not as "A".
QString comEscapesDesfeitos(QString texto)
{
    static const QRegularExpression escape(u"\\\\x([0-9A-Fa-f]{2})"_s);
    QString out;
    qsizetype de = 0;
    auto it = escape.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        out += texto.mid(de, m.capturedStart() - de);
        out += QChar(char16_t(m.captured(1).toUInt(nullptr, 16)));
        de = m.capturedEnd();
    }
    out += texto.mid(de);
    return out;
}

// Case and outer blanks do not matter; a state that is not in the table gives 0.
int codigoDaUF(const QString &sigla)
{
    for (const auto &e : LocalidadesIbge::Estados())
        if (e.uf.compare(sigla.trimmed(), Qt::CaseInsensitive) == 0)
            return e.codigo;
    return 0;
}

} // namespace

bool TNFSeRClass::LerIni()
{
    const vx::IniFile ini = CarregarIni();
    const QString tipo = ini.value(u"IdentificacaoNFSe"_s, u"TipoXML"_s);
    if (tipo.isEmpty() || tipo == u"RPS"_s)
        LerIniRps(ini);
    else
        LerIniNfse(ini);
    return true;
}

vx::IniFile TNFSeRClass::CarregarIni() const
{
    vx::IniFile ini;
    const QString &arquivo = Arquivo;
    // Tested before the name checks below, so INI text of 255 characters or more is accepted: that
    // limit holds only for file names.
    if (arquivo.contains(u'[') && arquivo.contains(u']') && arquivo.contains(u'=')) {
        ini = vx::IniFile::fromText(comEscapesDesfeitos(arquivo));
    } else {
        if (arquivo.trimmed().isEmpty() || (arquivo.contains(u'<') && arquivo.contains(u'>')) || arquivo.size() >= 255)
            throw EVIVoNFSeException(u"String INI informada não é válida."_s);
        if (!QFile::exists(arquivo))
            throw EVIVoNFSeException(u"Arquivo: %1 não encontrado."_s.arg(arquivo));
        ini = vx::IniFile::load(arquivo);
    }
    return ini;
}

bool TNFSeRClass::LerIniRps(const vx::IniFile &ini)
{
    // Taken again from the settings, because the form below gets this value and the settings may
    // have changed since the constructor ran.
    QuebradeLinha = m_provedor.ConfigGeral().QuebradeLinha;
    TNFSe &n = NFSe;
    const detail::Formulario f{ini, m_provedor, QuebradeLinha};
    detail::LerForma(f, detail::FormaDaNota(), n);

    if (f.tem(u"Prestador"_s)) {
        // Without a state of its own (absent or empty, as the writer leaves it)
        // the provider is in the issuer's state of the settings, not in a
        // state chosen for every shop.
        const QString uf = f.secao(u"Prestador"_s).t(u"UF"_s).trimmed();
        // Set after LerForma has filled the note, so this code is the one that stays.
        n.Prestador.cUF = codigoDaUF(uf.isEmpty() ? UFDoEmitente : uf);
    }
    // A [Servico] section replaces the flag Configuracao took from the settings; without one, that
    // flag stands.
    if (f.tem(u"Servico"_s))
        m_imprimirLocalPrestServ = !n.Servico.MunicipioPrestacaoServico.trimmed().isEmpty();

    LerINIIBSCBS(ini, n.IBSCBS);
    return true;
}

} // namespace vx::nfse
