#include "devices/escpos/PosCheques.h"

#include "core/util/IniFile.h"
#include "core/util/TextFold.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/PosPrinterTipos.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

constexpr char16_t RecursoPadrao[] = u"VIVoPosCheque";

// The built-in layouts. Each bank's own "Dimensao" is kept as it came,
// although only the one of section "Cheque" is read.
constexpr char16_t LayoutsEmbutidos[] = uR"(; Posições de impressão de cheques, em milímetros (x,y).
; [Cheque]    Dimensao = largura,altura do cheque; BancoPadrao = banco usado quando o informado não existe
; [nnn]       uma seção por banco (código do banco):
;             Nome, Valor, Extenso, Favorecido, Cidade, Dia, Mes, Ano, Complemento
[Cheque]
Dimensao=154,93
BancoPadrao=341

[001]
Nome=BANCO DO BRASIL
Dimensao=165,93
Valor=43,63
Extenso=145,60
Favorecido=165,45
Cidade=100,38
Dia=70,38
Mes=55,38
Ano=17,38
Complemento=165,10

[033]
Nome=SANTANDER
Dimensao=165,93
Valor=50,65
Extenso=145,58
Favorecido=165,47
Cidade=95,40
Dia=60,40
Mes=45,40
Ano=14,40
Complemento=165,12

[104]
Nome=CAIXA
Dimensao=165,93
Valor=45,68
Extenso=148,60
Favorecido=165,48
Cidade=103,38
Dia=67,38
Mes=53,38
Ano=14,38
Complemento=165,12

[237]
Nome=BRADESCO
Dimensao=165,93
Valor=46,67
Extenso=150,58
Favorecido=165,45
Cidade=105,38
Dia=67,38
Mes=55,38
Ano=17,38
Complemento=165,14

[341]
Nome=ITAU UNIBANCO
Dimensao=165,93
Valor=45,67
Extenso=150,60
Favorecido=165,47
Cidade=95,40
Dia=60,40
Mes=50,40
Ano=18,40
Complemento=165,10

[389]
Nome=MERCANTIL
Dimensao=165,93
Valor=45,65
Extenso=150,60
Favorecido=165,45
Cidade=113,38
Dia=56,38
Mes=45,38
Ano=13,38
Complemento=165,12

[399]
Nome=HSBC
Dimensao=165,93
Valor=45,68
Extenso=145,60
Favorecido=165,47
Cidade=90,40
Dia=60,40
Mes=50,40
Ano=17,40
Complemento=165,10

[748]
Nome=SICREDI
Dimensao=165,93
Valor=45,67
Extenso=155,60
Favorecido=165,48
Cidade=100,41
Dia=70,41
Mes=57,41
Ano=20,41
Complemento=165,13

[756]
Nome=SICOOB
Dimensao=165,93
Valor=43,65
Extenso=145,60
Favorecido=165,50
Cidade=105,42
Dia=67,42
Mes=55,42
Ano=23,42
Complemento=165,15
)";

QPoint lerPonto(const QString &valor)
{
    const qsizetype virgula = valor.indexOf(u',');
    auto inteiro = [](const QString &t) {
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    if (virgula < 0)
        return QPoint(inteiro(valor), 0);
    return QPoint(inteiro(valor.left(virgula)), inteiro(valor.mid(virgula + 1)));
}

} // namespace

TVIVoPosCheques::TVIVoPosCheques(const QString &APosChequeIni, const QString &AResourceName)
    : m_fileName(APosChequeIni.isEmpty() ? VendrixHome::file(u"VIVoPosCheque.ini"_s) : APosChequeIni),
      m_resourceName(AResourceName.isEmpty() ? QString::fromUtf16(RecursoPadrao) : AResourceName)
{
    Clear();
}

void TVIVoPosCheques::setFileName(const QString &nome)
{
    if (nome == m_fileName)
        return;
    if (!nome.isEmpty() && !QFileInfo::exists(nome))
        throw EPosPrinterException(u"Arquivo: %1 não encontrado"_s.arg(nome));
    m_fileName = nome;
    m_carregado = false;
}

void TVIVoPosCheques::setResourceName(const QString &nome)
{
    m_resourceName = nome;
    m_carregado = false;
}

void TVIVoPosCheques::Clear()
{
    m_lista.clear();
    Dimensao = QPoint(154, 93);
    BancoPadrao = 0;
    m_carregado = false;
}

QString TVIVoPosCheques::TextoEmbutido() { return QString::fromUtf16(LayoutsEmbutidos); }

void TVIVoPosCheques::CarregarTexto(const QString &texto)
{
    const IniFile ini = IniFile::fromText(texto);
    Dimensao = lerPonto(ini.value(u"Cheque"_s, u"Dimensao"_s, u"154,93"_s));
    BancoPadrao = ini.value(u"Cheque"_s, u"BancoPadrao"_s).trimmed().toInt();
    for (const QString &secao : ini.sections()) {
        bool ok = false;
        const int codigo = secao.trimmed().toInt(&ok);
        if (!ok || codigo <= 0)
            continue;
        TVIVoPosCheque c;
        c.CodBanco = codigo;
        auto p = [&](const char *chave) { return lerPonto(ini.value(secao, QLatin1String(chave))); };
        c.Nome = ini.value(secao, u"Nome"_s);
        c.Valor = p("Valor");
        c.Extenso = p("Extenso");
        c.Favorecido = p("Favorecido");
        c.Cidade = p("Cidade");
        c.Dia = p("Dia");
        c.Mes = p("Mes");
        c.Ano = p("Ano");
        c.Complemento = p("Complemento");
        m_lista.append(c);
    }
}

void TVIVoPosCheques::Load()
{
    Clear();
    QString texto;
    if (!m_fileName.isEmpty() && QFileInfo::exists(m_fileName)) {
        texto = IniFile::load(m_fileName).toText();
    } else if (m_resourceName == QString::fromUtf16(RecursoPadrao)) {
        texto = TextoEmbutido();
    } else {
        throw EPosPrinterException(u"Erro ao carregar Posições de Cheques"_s);
    }
    CarregarTexto(texto);
    m_carregado = true;
    for (const TVIVoPosCheque &c : m_lista)
        if (c.CodBanco == BancoPadrao)
            return;
    if (!m_lista.isEmpty()) {
        BancoPadrao = m_lista.first().CodBanco;
        return;
    }
    TVIVoPosCheque padrao;
    padrao.Nome = u"PADRAO"_s;
    padrao.Valor = {43, 63};
    padrao.Extenso = {145, 60};
    padrao.Favorecido = {165, 45};
    padrao.Cidade = {100, 38};
    padrao.Dia = {70, 38};
    padrao.Mes = {55, 38};
    padrao.Ano = {17, 38};
    padrao.Complemento = {165, 10};
    m_lista.prepend(padrao);
    BancoPadrao = 0;
}

const TVIVoPosCheque *TVIVoPosCheques::FindPosCheque(int ACodBanco, bool UsaPadraoSeNaoAchar)
{
    if (!m_carregado)
        Load();
    for (const TVIVoPosCheque &c : m_lista)
        if (c.CodBanco == ACodBanco)
            return &c;
    if (UsaPadraoSeNaoAchar)
        for (const TVIVoPosCheque &c : m_lista)
            if (c.CodBanco == BancoPadrao)
                return &c;
    return nullptr;
}

int BancoDoCMC7(const QString &linha)
{
    const QString digitos = TextFold::digitsOnly(linha);
    return digitos.size() >= 3 ? digitos.left(3).toInt() : 0;
}

} // namespace vx::devices
