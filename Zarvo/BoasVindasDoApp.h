#pragma once
namespace zarvo::BoasVindasDoApp { void mostrar(); }
