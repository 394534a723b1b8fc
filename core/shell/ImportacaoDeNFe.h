#pragma once

#include <QString>

namespace vx::shell {

// A screen that records a supplier's NF-e, downloaded from the national
// distribution, as an entry note of goods receipt (the import screen of
// purchasing implements it; the fiscal manifest screen finds it through the
// screen registry, so neither area links the other).
class IImportacaoDeNFe
{
public:
    virtual ~IImportacaoDeNFe() = default;
    // Reads, checks and records the text; the entry note's number. Every
    // refusal raises with its message and records nothing.
    virtual int ImportarXmlDaSefaz(const QString &xml) = 0;
};

// The goods-receipt screen as an import hands it the entry note it
// recorded: the note is shown there, as read from the XML, for the user to
// check and conclude.
class IRecebimentoDaNFe
{
public:
    virtual ~IRecebimentoDaNFe() = default;
    virtual void AbrirNotaImportada(int nrreq, int cdemp) = 0;
};

} // namespace vx::shell
