#pragma once

// The keys of the note's INI form declared once: the text the writer gives
// each and how the reader takes it back, so that both walk the same list.
// A section describes an object (the note, one entry of a list, the IBS/CBS
// group); a list is a section name numbered per entry over a list of the
// object; a form is the ordered table of its sections and lists.
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/LeituraDoIni_p.h"

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace vx::nfse::detail {

using P = TVIVoNFSeXProvider;

template <class T> struct Campo
{
    QString chave;
    // The text the writer writes.
    std::function<QString(const T &, const P &)> texto;
    // The reading back into the object.
    std::function<void(T &, const Leitura &)> ler;
    // The writer writes the key only when this holds; empty: always. The
    // reader reads it whenever the section is there.
    std::function<bool(const T &)> quando;
};

template <class T> struct Secao
{
    QString nome;
    std::vector<Campo<T>> campos;
    // The writer writes the section only when the object has what it holds;
    // empty: always. The reader reads it whenever the form has it.
    std::function<bool(const T &)> presente = {};
};

using CampoDoIni = Campo<TNFSe>;
using SecaoDoIni = Secao<TNFSe>;

// The form being read: its text, the provider of the codes and the
// provider's line break.
struct Formulario
{
    const vx::IniFile &ini;
    const P &p;
    const QString &quebra;
    Leitura secao(const QString &nome) const { return Leitura(ini, p, nome, quebra); }
    bool tem(const QString &nome) const { return temSecao(ini, nome); }
};

// One entry of a form's table: a section or a list, as the writer writes it
// and the reader reads it.
template <class T> struct ParteDoIni
{
    // Raises when the part does not fit the form (a list longer than its
    // numbering); empty: it always fits.
    std::function<void(const T &)> caber;
    // `escrita` ends with the name of the last section written.
    std::function<void(vx::IniFile &, const T &, const P &, QString &escrita)> escrever;
    std::function<void(const Formulario &, T &)> ler;
};

template <class T> using FormaDoIni = std::vector<ParteDoIni<T>>;

// Every key of `campos` the object has, in the list's order, under `nome`.
template <class T>
void EscreverChaves(vx::IniFile &ini, const QString &nome, const std::vector<Campo<T>> &campos, const T &o,
                    const P &p)
{
    for (const Campo<T> &c : campos)
        if (!c.quando || c.quando(o))
            ini.setValue(nome, c.chave, c.texto(o, p));
}

template <class T> void LerChaves(const std::vector<Campo<T>> &campos, T &o, const Leitura &l)
{
    for (const Campo<T> &c : campos)
        c.ler(o, l);
}

// A section as a part of a form; `s` is one of the sections the form files
// keep for the program's life.
template <class T> ParteDoIni<T> secao(const Secao<T> &s)
{
    return {{},
            [&s](vx::IniFile &ini, const T &o, const P &p, QString &escrita) {
                if (s.presente && !s.presente(o))
                    return;
                escrita = s.nome;
                EscreverChaves(ini, s.nome, s.campos, o, p);
            },
            [&s](const Formulario &f, T &o) {
                if (f.tem(s.nome))
                    LerChaves(s.campos, o, f.secao(s.nome));
            }};
}

// Where a list ends as the form is read: at the first position whose
// section makes this true.
using FimDaLista = std::function<bool(const Leitura &)>;
// The first position without its section.
bool semSecao(const Leitura &l);
// The first position without `chave`, or with it as "FIM" (or empty when
// `vazioEncerra`).
FimDaLista semChave(const QString &chave, bool vazioEncerra = true);

// The section name of the entry at `posicao` (from 1), in `largura` digits,
// and the most entries such names can number.
QString NomeNumerado(const QString &prefixo, qsizetype posicao, int largura);
qsizetype MaximoDaLista(int largura);

// A list of the object `T`: `entradas` gives it ([](auto &o) -> auto & {
// return o.Quartos; }). Each entry is written as the sections of `secoes`
// named by their name and its position in `largura` digits: the first
// always, each other one beside it when the entry has it (Secao::presente).
// The reader reads entries until `fim` holds for the first section, at most
// as many as the numbering can name; the others it reads when the form has
// them.
template <class T, class Item, class G>
ParteDoIni<T> lista(int largura, G entradas, std::initializer_list<Secao<Item>> lidas, FimDaLista fim)
{
    const std::vector<Secao<Item>> secoes(lidas);
    const QString prefixo = secoes.front().nome;
    return {[=](const T &o) {
                if (const qsizetype n = entradas(o).Count(); n > 0)
                    (void)TNFSeWClass::SecaoDaLista(prefixo, n, largura);
            },
            [=](vx::IniFile &ini, const T &o, const P &p, QString &escrita) {
                const auto &itens = entradas(o);
                for (int k = 0; k < itens.Count(); ++k)
                    for (std::size_t s = 0; s < secoes.size(); ++s) {
                        if (s > 0 && secoes[s].presente && !secoes[s].presente(itens[k]))
                            continue;
                        escrita = TNFSeWClass::SecaoDaLista(secoes[s].nome, k + 1, largura);
                        EscreverChaves(ini, escrita, secoes[s].campos, itens[k], p);
                    }
            },
            [=](const Formulario &f, T &o) {
                for (qsizetype k = 1; k <= MaximoDaLista(largura); ++k) {
                    const Leitura primeira = f.secao(NomeNumerado(prefixo, k, largura));
                    if (fim(primeira))
                        break;
                    Item &item = entradas(o).New();
                    LerChaves(secoes.front().campos, item, primeira);
                    for (std::size_t s = 1; s < secoes.size(); ++s) {
                        const QString nome = NomeNumerado(secoes[s].nome, k, largura);
                        if (f.tem(nome))
                            LerChaves(secoes[s].campos, item, f.secao(nome));
                    }
                }
            }};
}

// A form walked: `CaberNoIni` raises when a list of `o` is longer than its
// numbering (checked before anything is written, so that an object that does
// not fit fails whole instead of leaving half a form); the writer and the
// reader take each part in the table's order.
template <class T> void CaberNoIni(const FormaDoIni<T> &forma, const T &o)
{
    for (const ParteDoIni<T> &parte : forma)
        if (parte.caber)
            parte.caber(o);
}
template <class T>
void EscreverForma(vx::IniFile &ini, const FormaDoIni<T> &forma, const T &o, const P &p, QString &escrita)
{
    for (const ParteDoIni<T> &parte : forma)
        parte.escrever(ini, o, p, escrita);
}
template <class T> void LerForma(const Formulario &f, const FormaDoIni<T> &forma, T &o)
{
    for (const ParteDoIni<T> &parte : forma)
        parte.ler(f, o);
}

// The parts of `partes` the reader reads only when the form has the section
// `nome`; the writer writes them all.
template <class T> ParteDoIni<T> soCom(const QString &nome, FormaDoIni<T> partes)
{
    return {[partes](const T &o) { CaberNoIni(partes, o); },
            [partes](vx::IniFile &ini, const T &o, const P &p, QString &escrita) {
                EscreverForma(ini, partes, o, p, escrita);
            },
            [partes, nome](const Formulario &f, T &o) {
                if (f.tem(nome))
                    LerForma(f, partes, o);
            }};
}

// Every line break goes, blank text included: a break left in a value would
// cut its line in two and the form would read back something else.
QString umaLinha(QString s, const QString &quebra);

// The kinds of key of the form. `g` gives the field of the object, for the
// one the writer reads and for the one the reader fills:
// [](auto &n) -> auto & { return n.Tomador.RazaoSocial; }. Each kind becomes
// the Campo of the object the section describes, so one kind serves the
// note, an entry of a list and the IBS/CBS group.
namespace campos {

template <class Fazer> struct DeQualquer
{
    Fazer fazer;
    template <class T> operator Campo<T>() const { return fazer(static_cast<T *>(nullptr)); }
};

template <class G> auto texto(const QString &chave, G g, const QString &padrao = {})
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        return {chave, [g](const T &o, const P &) { return QString(g(o)); },
                [g, chave, padrao](T &o, const Leitura &l) { g(o) = l.t(chave, padrao); }, {}};
    }};
}

// A text that may hold line breaks: written on one line with the provider's
// break for them, read back with them.
template <class G> auto linhas(const QString &chave, G g)
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        return {chave, [g](const T &o, const P &p) { return umaLinha(g(o), p.ConfigGeral().QuebradeLinha); },
                [g, chave](T &o, const Leitura &l) { g(o) = l.quebras(chave); }, {}};
    }};
}

template <class G> auto inteiro(const QString &chave, G g)
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        return {chave, [g](const T &o, const P &) { return QString::number(g(o)); },
                [g, chave](T &o, const Leitura &l) { g(o) = l.i(chave); }, {}};
    }};
}

template <class G> auto numero(const QString &chave, G g)
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        return {chave, [g](const T &o, const P &) { return TNFSeWClass::IniNumero(g(o)); },
                [g, chave](T &o, const Leitura &l) { g(o) = l.n(chave); }, {}};
    }};
}

inline QString textoDaData(const QDateTime &d, bool comHora)
{
    return comHora ? TNFSeWClass::IniDataHora(d) : TNFSeWClass::IniData(d);
}

// A date the object does not have is written empty and read back as none.
template <class G> auto data(const QString &chave, G g, bool comHora)
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        return {chave, [g, comHora](const T &o, const P &) { return textoDaData(g(o), comHora); },
                [g, chave](T &o, const Leitura &l) { g(o) = l.dataI(chave); }, {}};
    }};
}

// The lenient date: written whole or empty; an empty value keeps the
// object's date, "0" clears it.
template <class G> auto dataBranda(const QString &chave, G g, bool comHora)
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        return {chave, [g, comHora](const T &o, const P &) { return textoDaData(g(o), comHora); },
                [g, chave](T &o, const Leitura &l) { l.dataL(g(o), chave); }, {}};
    }};
}

// A code of the document model's own tables; `doTexto` takes the text alone
// or, with an `ok` flag, before it.
template <class G, class ParaTexto, class DoTexto>
auto codigo(const QString &chave, G g, ParaTexto paraTexto, DoTexto doTexto, const QString &padrao = {})
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        return {chave, [g, paraTexto](const T &o, const P &) { return paraTexto(g(o)); },
                [g, doTexto, chave, padrao](T &o, const Leitura &l) {
                    if constexpr (std::is_invocable_v<DoTexto, bool &, QStringView>)
                        g(o) = l.c(doTexto, chave, padrao);
                    else
                        g(o) = doTexto(l.t(chave, padrao));
                },
                {}};
    }};
}

// A code in the city system's own table (the provider's ...ToStr and StrTo...).
template <class G, class E>
auto doSistema(const QString &chave, G g, QString (P::*paraTexto)(E) const,
               E (P::*doTexto)(bool &, QStringView) const, const QString &padrao = {})
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        return {chave, [g, paraTexto](const T &o, const P &p) { return (p.*paraTexto)(g(o)); },
                [g, doTexto, chave, padrao](T &o, const Leitura &l) {
                    bool ok = false;
                    g(o) = (l.p().*doTexto)(ok, l.t(chave, padrao));
                },
                {}};
    }};
}

template <class G> auto simNao(const QString &chave, G g, const QString &padrao = {})
{
    return doSistema(chave, g, &P::SimNaoToStr, &P::StrToSimNao, padrao);
}

template <class G> auto logico(const QString &chave, G g, bool padrao)
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        return {chave, [g](const T &o, const P &) { return g(o) ? QStringLiteral("1") : QStringLiteral("0"); },
                [g, chave, padrao](T &o, const Leitura &l) { g(o) = l.b(chave, padrao); }, {}};
    }};
}

// The key written only when `condicao` holds for the object.
template <class C, class Q> auto quando(C campo, Q condicao)
{
    return DeQualquer{[=]<class T>(T *) -> Campo<T> {
        Campo<T> c = campo;
        c.quando = condicao;
        return c;
    }};
}

// A key the reader takes when a form carries it and the writer never writes.
template <class C> auto lido(C campo)
{
    return quando(campo, [](const auto &) { return false; });
}

} // namespace campos

// The form of the note (without its IBS/CBS group), in the order it is
// written.
const FormaDoIni<TNFSe> &FormaDaNota();
// The IBS/CBS group of the declaration: its own sections, and those of its
// values.
const FormaDoIni<TIBSCBSDPS> &FormaDoIBSCBS();
const FormaDoIni<Tvalorestrib> &FormaDosValoresIBSCBS();
// The IBS/CBS totals of an issued national note.
const FormaDoIni<TIBSCBSNfse> &FormaDoIBSCBSDaNFSe();

} // namespace vx::nfse::detail
