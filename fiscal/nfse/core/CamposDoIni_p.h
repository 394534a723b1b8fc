#pragma once

// The keys of the note's INI form declared once: the text the writer gives
// each and how the reader takes it back, so that both walk the same list.
#include "fiscal/nfse/core/LeituraDoIni_p.h"

#include <functional>
#include <vector>

namespace vx::nfse::detail {

struct CampoDoIni
{
    QString chave;
    // The text the writer writes.
    std::function<QString(const TNFSe &, const TVIVoNFSeXProvider &)> texto;
    // The reading back into the note.
    std::function<void(TNFSe &, const Leitura &)> ler;
    // The writer writes the key only when this holds; empty: always. The
    // reader reads it whenever the section is there.
    std::function<bool(const TNFSe &)> quando;
};

struct SecaoDoIni
{
    QString nome;
    std::vector<CampoDoIni> campos;
    // The writer writes the section only when the note has what it holds;
    // empty: always.
    std::function<bool(const TNFSe &)> presente = {};
};

// The note's identification and what replaces or cancels it.
const SecaoDoIni &SecaoDaIdentificacaoDaNFSe();
const SecaoDoIni &SecaoDaIdentificacaoDoRps();
const SecaoDoIni &SecaoDoRpsSubstituido();
const SecaoDoIni &SecaoDaSubstituicao();
const SecaoDoIni &SecaoDoCancelamento();
// The people of the note: provider, taker, intermediary and carrier.
const SecaoDoIni &SecaoDoPrestador();
const SecaoDoIni &SecaoDoTomador();
const SecaoDoIni &SecaoDoIntermediario();
const SecaoDoIni &SecaoDaTransportadora();

// The sections of the national DPS the writer puts in the form, read back
// so that a note goes through its INI form whole.
const SecaoDoIni &SecaoDoComercioExterior();
const SecaoDoIni &SecaoDaLocacao();
const SecaoDoIni &SecaoDoEvento();
const SecaoDoIni &SecaoDaRodoviaria();
const SecaoDoIni &SecaoDasInformacoesComplementares();
// The note's values and taxes: the service's values, municipal and federal
// taxes, their approximate totals, and the values of the issued note.
const SecaoDoIni &SecaoDoTributoMunicipal();
const SecaoDoIni &SecaoDoTributoFederal();
const SecaoDoIni &SecaoDoTotalDeTributos();
const SecaoDoIni &SecaoDosValores();
const SecaoDoIni &SecaoDosValoresDaNFSe();

// Every line break goes, blank text included: a break left in a value would
// cut its line in two and the form would read back something else.
QString umaLinha(QString s, const QString &quebra);

// Every key of `secao` the note has, in the list's order.
void EscreverSecao(vx::IniFile &ini, const SecaoDoIni &secao, const TNFSe &n, const TVIVoNFSeXProvider &p);
// The section written when the note has it (SecaoDoIni::presente); its
// name in `escrita` when it was.
bool EscreverSePresente(vx::IniFile &ini, const SecaoDoIni &secao, const TNFSe &n, const TVIVoNFSeXProvider &p,
                        QString &escrita);
// Every key of `secao` read into the note from the form's section `l`.
void LerSecao(const SecaoDoIni &secao, TNFSe &n, const Leitura &l);

} // namespace vx::nfse::detail
